#include "engine/sdl/core/SdlRuntime.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace qel {

SdlRuntime::SdlRuntime(Audio audio)
{
    _subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio == Audio::On ? SDL_INIT_AUDIO : 0u);
    // Touches are reported as touches only; the input backend makes touch 0 the primary button
    // itself, so SDL's synthetic mouse events would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(_subsystems) != 0)
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        SDL_QuitSubSystem(_subsystems);
        throw std::runtime_error(std::string("IMG_Init failed: ") + IMG_GetError());
    }
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_QuitSubSystem(_subsystems);
        throw std::runtime_error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
}

SdlRuntime::~SdlRuntime()
{
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(_subsystems);
    SDL_Quit();
}

} // namespace qel
