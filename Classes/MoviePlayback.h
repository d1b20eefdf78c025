#pragma once
// Full-screen movies for scripts: a file under the bundle's "Data/Raw" folder or an http(s)
// URL, played by the host's movie player while the engine is paused. Playback starts on the
// next run-loop turn; the engine resumes when the movie ends, its screen is left, or (in the
// cancel-on-input mode) a touch ends at least half a second after the start. One movie at a
// time. Main thread only.

#include "Classes/Host/HostServices.h"

#include <cstdint>
#include <string>

namespace Tarne
{
// Script control modes.
enum MovieControlMode
{
    kMovieControlFull = 0,
    kMovieControlMinimal = 1,
    kMovieControlCancelOnInput = 2,
    kMovieControlHidden = 3,
};

// The player's control style for a script control mode.
int MovieControlStyle(int controlMode);

// Always answers true; a refused path (empty, escaping "Data/Raw", or a URL of
// another scheme) plays nothing.
bool PlayMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode,
               const std::string& bundlePath);

// Where the movie of path is taken from: a URL as it is, else a file path inside the bundle's
// "Data/Raw" folder, a leading "/" meaning that folder's top.
// Empty when refused.
std::string MovieLocation(const std::string& path, const std::string& bundlePath, bool* isURL);

bool IsMoviePlaying();
// The cancel view covers the screen while a cancel-on-input movie plays: it takes every touch.
bool IsMovieCancelViewShown();
// A touch ended on the cancel view at now (the host's clock); answers whether the view took it.
bool MovieTouchEnded(double now);
// Ends a playing movie as its screen would.
void StopMovie();
} // namespace Tarne
