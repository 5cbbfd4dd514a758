/*
 * Wraps SDL, SDL_ttf and SDL_mixer objects in unique_ptr aliases whose deleter names the matching
 * destroy function as a template argument, so ownership moves with the handle and the object is
 * freed when its handle is reset or destroyed.
 */
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace qel {

// Owning handles on SDL objects, each freed by its library's destroy function.
namespace sdl_detail {
// Free is part of the type, not a stored pointer, so the deleter has no state and needs no setting
// up when a handle is made.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const
    {
        if (p)
            Free(p);
    }
};
} // namespace sdl_detail

using WindowPtr = std::unique_ptr<SDL_Window, sdl_detail::Deleter<SDL_Window, SDL_DestroyWindow>>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, sdl_detail::Deleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, sdl_detail::Deleter<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, sdl_detail::Deleter<SDL_Surface, SDL_FreeSurface>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, sdl_detail::Deleter<SDL_Cursor, SDL_FreeCursor>>;
using FontPtr = std::unique_ptr<TTF_Font, sdl_detail::Deleter<TTF_Font, TTF_CloseFont>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, sdl_detail::Deleter<Mix_Chunk, Mix_FreeChunk>>;

} // namespace qel
