#pragma once
// Text laid out with SDL2_ttf inside a box of width x height pixels (before the object's scale).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/DisplayObject.h"

namespace platform {

// Unset members leave the field's current value alone when a format is merged in.
struct TextFormat {
    std::optional<std::string> font;   // a name returned by Font::registerFont
    std::optional<double> size;        // pixels
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    std::optional<std::string> align;  // "left", "center", "right"
    std::optional<bool> bold;
    std::optional<double> leading;     // extra pixels between lines

    void merge(const TextFormat& other);
};

class Font {
public:
    // Registers a font file under the asset root; returns its font name (the file's path).
    // Throws AssetError "<path>: file not found" when it is missing.
    static std::string registerFont(const std::string& relativePath);
    static bool isRegistered(const std::string& fontName);
};

class TextField : public DisplayObject {
public:
    static constexpr int GUTTER = 2;  // pixels kept clear inside each edge of the box

    TextField();
    ~TextField() override;

    void setText(const std::string& utf8);
    const std::string& text() const { return _text; }

    // Merges into the default format used for the whole text (a later setText keeps it).
    void setDefaultTextFormat(const TextFormat& format);
    TextFormat defaultTextFormat() const { return _format; }  // a copy
    void setTextFormat(const TextFormat& format) { setDefaultTextFormat(format); }

    void setWidth(double w);
    void setHeight(double h);
    double width() const { return _width; }
    double height() const { return _height; }
    double textWidth();   // laid-out text extent in pixels
    double textHeight();

    bool wordWrap = false;
    bool multiline = false;
    bool selectable = true;
    bool embedFonts = false;
    bool background = false;
    std::uint32_t backgroundColor = 0xFFFFFF;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;
    DisplayObject* hitTestPointer(const Point&) override { return nullptr; }

private:
    struct Layout;
    void invalidate();
    void ensureLayout();

    std::string _text;
    TextFormat _format;
    double _width = 100, _height = 100;
    std::unique_ptr<Layout> _layout;
};

}  // namespace platform
