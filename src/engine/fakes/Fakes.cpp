/*
 * Stands in for the texture, text, sound and input backends with plain arithmetic and recorded
 * calls. Textures and clips must be registered before a load finds them; an unknown path yields an
 * empty handle. Handle ids count from 1, so for clips and voices id - 1 is the index into a vector
 * that only grows. Sound time moves only in Update and input changes only in Poll, which lets a
 * caller step frames by hand.
 */
#include "engine/fakes/FakeAudio.h"
#include "engine/fakes/FakeInput.h"
#include "engine/fakes/FakeRenderer.h"
#include "engine/fakes/FakeTextMetrics.h"

#include <algorithm>

namespace qel {

// --- FakeRenderer ---------------------------------------------------------------------------

void FakeRenderer::AddTexture(std::string path, glm::ivec2 size)
{
    const TextureHandle handle{static_cast<std::uint32_t>(_textures.size() + 1)};
    _textures[std::move(path)] = {handle, size};
}

TextureHandle FakeRenderer::LoadTexture(std::string_view path)
{
    const auto it = _textures.find(path);
    return it == _textures.end() ? TextureHandle{} : it->second.first;
}

glm::ivec2 FakeRenderer::TextureSize(TextureHandle texture) const
{
    for (const auto& [path, entry] : _textures)
        if (entry.first == texture)
            return entry.second;
    return {0, 0};
}

void FakeRenderer::BeginFrame(const FrameView& view)
{
    _lastView = view;
    // Cleared here and not in EndFrame, so a finished frame's draws stay readable until the next
    // one begins.
    _draws.clear();
}

void FakeRenderer::DrawTriangles(TextureHandle texture, std::span<const DrawVertex> vertices,
                                 std::span<const std::uint16_t> indices)
{
    // Copied, since the spans own nothing and the caller may reuse its buffers after the call.
    _draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
}

// --- FakeTextMetrics ------------------------------------------------------------------------

FontHandle FakeTextMetrics::LoadFont(std::string_view)
{
    return FontHandle{1};
}

namespace {
std::size_t CodePoints(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): the pair C3 A9 counts as
    // one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

glm::vec2 FakeTextMetrics::Measure(FontHandle, float fontSize, std::string_view text, float wrapWidth) const
{
    const float advance = 0.5f * fontSize;
    float widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= gives empty text one line, and text that ends in a newline one more empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++lines;
        if (wrapWidth > 0) {
            float width = 0;
            std::size_t pos = 0;
            while (pos <= line.size()) {
                const std::size_t space = std::min(line.find(' ', pos), line.size());
                const float word = static_cast<float>(CodePoints(line.substr(pos, space - pos))) * advance;
                // A word joins the line with one advance for the space before it. At fontSize 10
                // the advance is 5, so "ab cd" needs 10 + 5 + 10 = 25: a wrapWidth of 20 breaks it
                // and returns {10, 20}, while 25 keeps one line. While width is 0 no break is
                // made, so an overlong first word stays put.
                const float withWord = width > 0 ? width + advance + word : word;
                if (width > 0 && withWord > wrapWidth) {
                    widest = std::max(widest, width);
                    ++lines;
                    width = word;
                } else {
                    width = withWord;
                }
                pos = space + 1;
            }
            widest = std::max(widest, width);
        } else {
            widest = std::max(widest, static_cast<float>(CodePoints(line)) * advance);
        }
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * fontSize};
}

// --- FakeAudio ------------------------------------------------------------------------------

void FakeAudio::AddClip(std::string path, float lengthSeconds)
{
    _lengths.push_back(lengthSeconds);
    // Adding a path again gives it a new id; handles from before keep the old length.
    _paths[std::move(path)] = AudioClipHandle{static_cast<std::uint32_t>(_lengths.size())};
}

AudioClipHandle FakeAudio::LoadClip(std::string_view path)
{
    const auto it = _paths.find(path);
    return it == _paths.end() ? AudioClipHandle{} : it->second;
}

float FakeAudio::ClipLength(AudioClipHandle clip) const
{
    return clip && clip.id <= _lengths.size() ? _lengths[clip.id - 1] : 0.0f;
}

VoiceHandle FakeAudio::Play(AudioClipHandle clip, float volume, bool loop)
{
    if (!clip || clip.id > _lengths.size())
        return {};
    // Voices are never removed, so ids stay valid after the sound ends and PlayCount counts every
    // successful Play.
    _voices.push_back(Voice{clip, volume, _lengths[clip.id - 1], loop, true});
    return VoiceHandle{static_cast<std::uint32_t>(_voices.size())};
}

void FakeAudio::Stop(VoiceHandle voice)
{
    if (voice && voice.id <= _voices.size())
        _voices[voice.id - 1].playing = false;
}

void FakeAudio::SetVolume(VoiceHandle voice, float volume)
{
    if (voice && voice.id <= _voices.size())
        _voices[voice.id - 1].volume = volume;
}

bool FakeAudio::IsPlaying(VoiceHandle voice) const
{
    return voice && voice.id <= _voices.size() && _voices[voice.id - 1].playing;
}

float FakeAudio::Volume(VoiceHandle voice) const
{
    return voice && voice.id <= _voices.size() ? _voices[voice.id - 1].volume : 0.0f;
}

void FakeAudio::Update(float unscaledDeltaTime)
{
    for (Voice& v : _voices) {
        if (!v.playing || v.loop)
            continue;
        // A 1 second clip updated twice by 0.5 reaches 0 and stops in the second call.
        v.left -= unscaledDeltaTime;
        if (v.left <= 0)
            v.playing = false;
    }
}

// --- FakeInput ------------------------------------------------------------------------------

void FakeInput::SetMouseButton(std::int32_t button, bool held)
{
    if (button >= 0 && static_cast<std::size_t>(button) < Buttons)
        _nextHeld[static_cast<std::size_t>(button)] = held;
}

void FakeInput::Poll()
{
    // The old state must be saved before it is overwritten, or no edge would ever show. A button
    // pressed and released between two polls leaves no trace.
    _wasHeld = _held;
    _held = _nextHeld;
    _mouse = _nextMouse;
    _touches = _nextTouches;
}

bool FakeInput::GetMouseButton(std::int32_t button) const
{
    return button >= 0 && static_cast<std::size_t>(button) < Buttons && _held[static_cast<std::size_t>(button)];
}

bool FakeInput::GetMouseButtonDown(std::int32_t button) const
{
    // GetMouseButton rejects a button out of range first, so the index is valid here.
    return GetMouseButton(button) && !_wasHeld[static_cast<std::size_t>(button)];
}

bool FakeInput::GetMouseButtonUp(std::int32_t button) const
{
    return button >= 0 && static_cast<std::size_t>(button) < Buttons && !_held[static_cast<std::size_t>(button)] &&
           _wasHeld[static_cast<std::size_t>(button)];
}

InputTouch FakeInput::GetTouch(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _touches.size())
        return {};
    return _touches[static_cast<std::size_t>(index)];
}

} // namespace qel
