/*
 * Registers font files, breaks text into lines and rasterises it into one image per field, which
 * render() draws. Changing the text, format or size only marks the layout stale; textWidth(),
 * textHeight() and render() go through ensureLayout(), which rebuilds it when needed. There the
 * text is split at line ends, wrapped by wrapParagraph() if wordWrap is set, and blitted line by
 * line with a face from a registry shared by all fields. The registry holds each font's bytes
 * beside the faces reading them, so faces must be closed before their bytes are replaced.
 */
#include "platform/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

constexpr double DEFAULT_SIZE = 12;

// May be called before any font work: the library is started only when it is not already running,
// so repeated calls do not pile up initialisations.
void initTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

// A face read from the bytes of its file, which must outlive it; null when they are no font.
TTF_Font* openFace(const std::string& bytes, int size) {
    // The stream reads the caller's bytes in place, without a copy. The 1 passed below hands the
    // stream to SDL_ttf, which closes it with the face, or at once if opening fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source == nullptr ? nullptr : TTF_OpenFontRW(source, 1, size);
}

// Registered fonts by name, and the faces opened from them, one per size and weight.
class FontRegistry {
public:
    ~FontRegistry() { closeAll(); }

    // Each font's file, read once: every face opened from it reads these bytes while it lives.
    std::map<std::string, std::string> files;
    // Names in order of first registration. The front one is the fallback for a field whose font
    // is unset or not registered.
    std::vector<std::string> order;

    TTF_Font* open(const std::string& name, int size, bool bold) {
        // Bold is part of the key because the style is set on the face itself: a shared face would
        // turn regular text bold too.
        const auto key = std::make_tuple(name, size, bold);
        if (auto it = _open.find(key); it != _open.end()) return it->second;
        // An unknown name returns before anything is cached, so it can still be opened once it has
        // been registered.
        auto file = files.find(name);
        if (file == files.end()) return nullptr;
        initTtf();
        TTF_Font* font = openFace(file->second, size);
        if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        _open[key] = font;  // a failure is remembered too, so it is not retried every frame
        return font;
    }

    // Remembered failures for the name are erased along with the live faces, so the next open()
    // tries again with the new bytes. Pointers that open() returned earlier for this name are dead
    // afterwards.
    void closeFaces(const std::string& name) {
        for (auto it = _open.begin(); it != _open.end();) {
            if (std::get<0>(it->first) == name) {
                if (it->second != nullptr && TTF_WasInit()) TTF_CloseFont(it->second);
                it = _open.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    void closeAll() {
        // After TTF_Quit the faces are already gone with the library.
        if (TTF_WasInit())
            for (auto& [key, font] : _open)
                if (font != nullptr) TTF_CloseFont(font);
        _open.clear();
    }

    std::map<std::tuple<std::string, int, bool>, TTF_Font*> _open;
};

FontRegistry& fonts() {
    static FontRegistry registry;
    return registry;
}

// Zero also stands for a failed measurement; ensureLayout() then draws nothing for that line but
// still gives it its height.
int textWidthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes in a character, told from its first byte: 0xC3 >> 5 is 6, so 2. The result is at least 1,
// which keeps the loops that step by it moving on malformed text.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

// Wide scripts (CJK and full-width forms, from U+2E80 on) may break between any two characters.
bool breaksAnywhere(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead >= 0xF0) return true;
    if ((lead >> 4) != 0xE || i + 2 >= s.size()) return false;
    // Joins the payload bits of a three-byte sequence: E4 BD A0 gives 0x4000 | 0xF40 | 0x20, which
    // is U+4F60 and may break.
    const unsigned cp = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    return cp >= 0x2E80;
}

void rtrimSpaces(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Splits a paragraph into pieces a line may end after: a word with its trailing spaces, or one
// wide character.
std::vector<std::string> breakPieces(const std::string& para) {
    std::vector<std::string> pieces;
    std::string current;
    bool inSpaces = false;
    for (std::size_t i = 0; i < para.size();) {
        // Clamped so that a sequence cut short at the end of the text does not run past it.
        const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(para[i])), para.size() - i);
        if (breaksAnywhere(para, i)) {
            if (!current.empty()) pieces.push_back(std::move(current));
            current.clear();
            pieces.push_back(para.substr(i, n));
            inSpaces = false;
        } else if (para[i] == ' ') {
            current += ' ';
            inSpaces = true;
        } else {
            if (inSpaces) {
                pieces.push_back(std::move(current));
                current.clear();
                inSpaces = false;
            }
            current.append(para, i, n);
        }
        i += n;
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

// Fills each line with as many pieces as fit. At least one line is appended even for an empty
// paragraph, which is what keeps blank lines in the text.
void wrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
    std::string line;
    for (std::string& piece : breakPieces(para)) {
        std::string candidate = line + piece;
        // Measured without its trailing spaces, so spaces at the end of a line never push its last
        // word to the next one.
        std::string trimmed = candidate;
        rtrimSpaces(trimmed);
        if (line.empty() || textWidthOf(font, trimmed) <= maxWidth) {
            line = std::move(candidate);
        } else {
            rtrimSpaces(line);
            lines.push_back(std::move(line));
            line = std::move(piece);
        }
        // A single word wider than the box is cut between characters.
        std::string lineTrimmed = line;
        rtrimSpaces(lineTrimmed);
        while (textWidthOf(font, lineTrimmed) > maxWidth && lineTrimmed.size() > 1) {
            std::size_t cut = 0, fit = 0;
            while (cut < lineTrimmed.size()) {
                const std::size_t n = utf8Length(static_cast<unsigned char>(lineTrimmed[cut]));
                // The first character is taken whatever its width, so each round removes something
                // even when the box is narrower than one character.
                if (fit > 0 && textWidthOf(font, lineTrimmed.substr(0, cut + n)) > maxWidth) break;
                cut += n;
                fit = cut;
            }
            // Nothing is left to cut, as with a single multi-byte character wider than the box;
            // without this exit an empty line would follow it.
            if (fit >= lineTrimmed.size()) break;
            lines.push_back(lineTrimmed.substr(0, fit));
            // The trimmed text is a prefix of the line, so the same offset cuts both, and the
            // trailing spaces stay for the next piece to follow.
            line = line.substr(fit);
            lineTrimmed = line;
            rtrimSpaces(lineTrimmed);
        }
    }
    rtrimSpaces(line);
    lines.push_back(std::move(line));
}

}  // namespace

void TextFormat::merge(const TextFormat& other) {
    if (other.font) font = other.font;
    if (other.size) size = other.size;
    if (other.color) color = other.color;
    if (other.align) align = other.align;
    if (other.bold) bold = other.bold;
    if (other.leading) leading = other.leading;
}

// The bytes are proved to be a font before the registry is touched, so a throw leaves it as it
// was. Registering the same bytes again keeps the open faces; different bytes close them first.
std::string Font::registerFont(const std::string& relativePath) {
    std::string bytes = Assets::getMedia(relativePath, RegularFile::MAX_MEDIA_BYTES);
    initTtf();
    TTF_Font* probe = openFace(bytes, static_cast<int>(DEFAULT_SIZE));
    if (probe == nullptr) throw AssetError(relativePath + ": " + TTF_GetError());
    TTF_CloseFont(probe);
    FontRegistry& reg = fonts();
    auto it = reg.files.find(relativePath);
    if (it == reg.files.end()) {
        reg.order.push_back(relativePath);
    } else if (it->second != bytes) {
        reg.closeFaces(relativePath);  // before the bytes they read go
    } else {
        return relativePath;
    }
    reg.files[relativePath] = std::move(bytes);
    return relativePath;
}

bool Font::isRegistered(const std::string& fontName) { return fonts().files.count(fontName) != 0; }

// The rasterised text, rebuilt only when what it was made from changes.
struct TextField::Layout {
    bool valid = false;
    // Copies of the field's public members, which can be assigned without a setter and so without
    // invalidate(); ensureLayout() compares them to notice a change.
    bool wordWrap = false;
    bool background = false;
    std::uint32_t backgroundColor = 0;
    std::unique_ptr<BitmapData> image;
    double textWidth = 0;
    double textHeight = 0;
};

TextField::TextField() : _layout(std::make_unique<Layout>()) {
    // Everything but the font gets a value; an unset font resolves to the first registered one at
    // layout time.
    _format.size = DEFAULT_SIZE;
    _format.color = 0x000000;
    _format.align = "left";
    _format.bold = false;
    _format.leading = 0;
}

TextField::~TextField() = default;

void TextField::setText(const std::string& utf8) {
    if (utf8 == _text) return;
    _text = utf8;
    invalidate();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    const TextFormat before = _format;
    _format.merge(format);
    const bool same = before.font == _format.font && before.size == _format.size && before.color == _format.color &&
                      before.align == _format.align && before.bold == _format.bold && before.leading == _format.leading;
    if (!same) invalidate();
}

void TextField::setWidth(double w) {
    if (w == _width) return;
    _width = w;
    invalidate();
}

void TextField::setHeight(double h) {
    if (h == _height) return;
    _height = h;
    invalidate();
}

double TextField::textWidth() {
    ensureLayout();
    return _layout->textWidth;
}

double TextField::textHeight() {
    ensureLayout();
    return _layout->textHeight;
}

void TextField::invalidate() { _layout->valid = false; }

void TextField::ensureLayout() {
    Layout& L = *_layout;
    if (L.valid && L.wordWrap == wordWrap && L.background == background && L.backgroundColor == backgroundColor)
        return;
    // Set before the work, so the early returns below count as a finished layout too: empty text
    // keeps a cleared image and zero extents.
    L.valid = true;
    L.wordWrap = wordWrap;
    L.background = background;
    L.backgroundColor = backgroundColor;
    L.textWidth = L.textHeight = 0;

    const int boxW = std::max(1, static_cast<int>(std::ceil(_width)));
    const int boxH = std::max(1, static_cast<int>(std::ceil(_height)));
    // The background is forced opaque: 0x336699 becomes 0xFF336699. Without one the image starts
    // fully transparent.
    const std::uint32_t fill = background ? (0xFF000000u | (backgroundColor & 0xFFFFFF)) : 0;
    if (!L.image || L.image->width() != boxW || L.image->height() != boxH) {
        L.image = std::make_unique<BitmapData>(boxW, boxH, true, fill);
    } else {
        L.image->fillRect(0, 0, boxW, boxH, fill);
    }

    FontRegistry& reg = fonts();
    std::string fontName = _format.font.value_or("");
    if (!Font::isRegistered(fontName)) {
        if (reg.order.empty()) return;
        fontName = reg.order.front();  // like the platform's default face
    }
    // Faces are opened at whole sizes, so 12.5 becomes 13, while anything that rounds below 1
    // draws no text.
    const int size = static_cast<int>(std::lround(_format.size.value_or(DEFAULT_SIZE)));
    if (size < 1 || _text.empty()) return;
    TTF_Font* font = reg.open(fontName, size, _format.bold.value_or(false));
    if (font == nullptr) return;

    const int available = boxW - 2 * GUTTER;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound is inclusive so that a final line break yields an empty last line: "a\n" gives "a"
    // and "". A "\r\n" pair counts as one break.
    while (start <= _text.size()) {
        std::size_t end = _text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = _text.size();
        const std::string para = _text.substr(start, end - start);
        if (wordWrap) wrapParagraph(font, para, available, lines);
        else lines.push_back(para);
        if (end == _text.size()) break;
        start = end + ((_text[end] == '\r' && end + 1 < _text.size() && _text[end + 1] == '\n') ? 2 : 1);
    }

    const std::uint32_t rgb = _format.color.value_or(0);
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    const std::string align = _format.align.value_or("left");
    const double leading = _format.leading.value_or(0);
    const int lineSkip = TTF_FontLineSkip(font);
    SDL_Surface* target = L.image->surface();
    // Kept as a fraction and rounded per line, so fractional leading adds up evenly instead of
    // being lost on each line.
    double y = GUTTER;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int w = textWidthOf(font, lines[i]);
        L.textWidth = std::max<double>(L.textWidth, w);
        if (w > 0) {
            // In a box 100 wide, 96 pixels are available: a line of 40 starts at 2 on the left, 30
            // centred and 58 on the right. An unwrapped line wider than that can start at a
            // negative x and is clipped by the blit.
            int x = GUTTER;
            if (align == "center") x = GUTTER + (available - w) / 2;
            else if (align == "right") x = GUTTER + available - w;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), colour)) {
                // Copied straight onto a clear image so the glyph edges keep their own colour.
                SDL_SetSurfaceBlendMode(s, background ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, static_cast<int>(std::lround(y)), s->w, s->h};
                SDL_BlitSurface(s, nullptr, target, &dst);
                SDL_FreeSurface(s);
            }
        }
        y += lineSkip + leading;
    }
    // Leading counts only between lines: three lines with a skip of 14 and leading of 2 give 42 +
    // 4 = 46. There is at least one line here, so the unsigned subtraction cannot wrap. The
    // gutters are not included.
    L.textHeight = lines.size() * static_cast<double>(lineSkip) + (lines.size() - 1) * leading;
    L.image->markDirty();
}

void TextField::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible) return;
    ensureLayout();
    // The field's own transform applies first, then the parent's. The image is laid out in
    // unscaled box pixels, so moving or scaling the field needs no new layout.
    Matrix m = localMatrix();
    m.concat(parentMatrix);
    _layout->image->drawTo(ctx, m, alpha * parentAlpha, true);
}

}  // namespace platform
