#include "Classes/MoviePlayback.h"

#include "Classes/Host/Host.h"
#include "Classes/PlayerEngine.h"
#include "Classes/PlayerInterface.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cctype>

namespace Tarne
{
namespace
{
// The one movie context; playing is the class-level flag.
struct MoviePlayerContext
{
    bool playing = false;
    bool presented = false;
    bool cancelOnTouch = false;
    double movieStartTime = 0.0; // of the cancel view
    uint64_t generation = 0;     // a finished movie's late callbacks lapse
};

MoviePlayerContext& Context()
{
    static MoviePlayerContext context;
    return context;
}

MoviePlayerService* Player()
{
    Host* host = Host::Current();
    return host != nullptr ? host->Services().movies.get() : nullptr;
}

bool IsHttpURL(const std::string& path)
{
    const size_t scheme = path.find("://");
    std::string name = path.substr(0, scheme);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "http" || name == "https";
}

void Finish()
{
    MoviePlayerContext& context = Context();
    if (!context.playing)
        return;
    if (context.presented)
        if (MoviePlayerService* player = Player())
            player->Stop();
    context.presented = false;
    context.cancelOnTouch = false;
    ++context.generation;
    GetPlayerEngine().setPlayerPause(0);
    context.playing = false;
}

void ActuallyStartTheMovie(const HostMovie& movie, bool cancelOnTouch, uint64_t generation)
{
    MoviePlayerContext& context = Context();
    if (generation != context.generation)
        return;
    MoviePlayerService* player = Player();
    const bool shown = player != nullptr && player->Present(movie, [generation]() {
        if (generation == Context().generation)
        {
            Context().presented = false;
            Finish();
        }
    });
    if (!shown)
    {
        // Without a player nothing would end the pause: finish at once.
        WarningAtLine(("Could not play the movie " + movie.location).c_str(), 0);
        Finish();
        return;
    }
    context.presented = true;
    if (cancelOnTouch)
    {
        context.cancelOnTouch = true;
        context.movieStartTime = Host::Current()->Now();
    }
}
} // namespace

int MovieControlStyle(int controlMode)
{
    switch (controlMode)
    {
    case kMovieControlFull: return 2;
    case kMovieControlMinimal: return 1;
    default: return 0;
    }
}

std::string MovieLocation(const std::string& path, const std::string& bundlePath, bool* isURL)
{
    *isURL = path.find("://") != std::string::npos;
    if (*isURL)
        return IsHttpURL(path) ? path : std::string();
    // Movies come from the bundle's "Data/Raw" folder only: a leading "/" means its top.
    const size_t start = path.find_first_not_of('/');
    if (start == std::string::npos || !PathStaysInside(path))
        return std::string();
    std::string location = bundlePath;
    if (!location.empty() && location.back() != '/')
        location += '/';
    return location + "Data/Raw/" + path.substr(start);
}

bool PlayMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode,
               const std::string& bundlePath)
{
    MoviePlayerContext& context = Context();
    if (context.playing || path.empty())
        return true;
    HostMovie movie;
    movie.location = MovieLocation(path, bundlePath, &movie.isURL);
    if (movie.location.empty())
    {
        WarningAtLine(("Refused to play the movie " + path).c_str(), 0);
        return true;
    }
    for (int i = 0; i < 4; ++i)
        movie.backgroundColor[i] = static_cast<float>(color[i]) / 255.0f;
    movie.controlStyle = MovieControlStyle(controlMode);
    movie.scalingMode = scalingMode >= 0 && scalingMode <= 3 ? scalingMode : 1;
    PlayerHideKeyboard();

    context.playing = true;
    GetPlayerEngine().setPlayerPause(2);
    const uint64_t generation = ++context.generation;
    const bool cancelOnTouch = controlMode == kMovieControlCancelOnInput;
    if (Host* host = Host::Current())
        host->PerformAfterDelay([movie, cancelOnTouch, generation]() { ActuallyStartTheMovie(movie, cancelOnTouch, generation); },
                                0.0);
    else
        Finish();
    return true;
}

bool IsMovieCancelViewShown()
{
    return Context().playing && Context().cancelOnTouch;
}

bool IsMoviePlaying()
{
    return Context().playing;
}

bool MovieTouchEnded(double now)
{
    MoviePlayerContext& context = Context();
    if (!context.playing || !context.cancelOnTouch)
        return false;
    if (now - context.movieStartTime >= 0.5)
        Finish();
    return true;
}

void StopMovie()
{
    Finish();
}
} // namespace Tarne
