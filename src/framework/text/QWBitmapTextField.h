#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/display/QWContainer.h"
#include "framework/text/QWBitmapCharacter.h"

namespace qw {

class DrawTilesLayer;
class QWBitmapFont;

// One line of text drawn as bitmap-font tiles on a layer, aligned about the field's origin.
// The layer and the font must outlive the field.
class QWBitmapTextField : public QWContainer {
public:
    static constexpr int ALIGN_LEFT = 0;
    static constexpr int ALIGN_CENTRE = 1;
    static constexpr int ALIGN_RIGHT = 2;

    // align: 0 left (text starts at the origin), 1 centred on it, 2 right (ends at it).
    QWBitmapTextField(DrawTilesLayer& layer, QWBitmapFont& font, int align);
    ~QWBitmapTextField() override;

    void updatePosition() override;
    // Destroys every tile; the field shows nothing afterwards.
    void destroy() override;

    virtual void positionCharacters();
    virtual void removeCharacter();
    virtual void addCharacter(const std::string& character);
    // One tile per byte: existing tiles are reused, extra ones destroyed, missing ones added on top.
    virtual void setText(const std::string& text);

    const std::vector<std::unique_ptr<QWBitmapCharacter>>& characters() const { return _characters; }

    int align;

private:
    double glyphWidth(const QWBitmapCharacter& character) const;

    std::vector<std::unique_ptr<QWBitmapCharacter>> _characters;
    QWBitmapFont* _qwBitmapFont;
    DrawTilesLayer* _displayLayer;
};

}  // namespace qw
