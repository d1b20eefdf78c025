#pragma once
// Downloads from the application's data folder: the web transport opens a "file://" URL only for a
// regular file that, with the path normalised and every link resolved, lies inside the data folder.
// Any other file URL (another folder, a ".." escape, a link leading out, a device) is refused as
// any unsupported URL is, so a script cannot read the rest of the machine.

#include <string>

namespace Tarne
{
// Whether url's scheme is "file" (any case).
bool IsFileURL(const std::string& url);

// The real path of the file url names, when it lies strictly inside dataFolder (both resolved
// through links); empty when refused. The authority must be empty or "localhost"; the path is
// percent-decoded (a bad escape or an encoded NUL refuses) and ends at "?" or "#". The file need
// not exist: opening it is the transfer's business.
std::string ResolveDataFolderFile(const std::string& url, const std::string& dataFolder);
} // namespace Tarne
