#pragma once

// Pixel probes of a written PNG frame, for the tests of the real client's screenshots.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qel::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A written frame, read back for pixel probes (origin top left, as the PNG stores it).
class Png {
public:
    explicit Png(const std::filesystem::path& file) : _surface(IMG_Load(file.string().c_str()))
    {
        if (_surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(_surface);
            _surface = rgba;
        }
    }
    ~Png()
    {
        if (_surface)
            SDL_FreeSurface(_surface);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    // The pixel at (x, y) pixels from the bottom left, as the client's screen counts them.
    Rgb At(int x, int y) const
    {
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + (_surface->h - 1 - y) * _surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* _surface;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 24)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

} // namespace qel::test
