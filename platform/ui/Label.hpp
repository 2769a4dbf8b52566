#pragma once
// A text widget. The text is laid out inside the widget's rectangle by its
// overflow rule:
//   Shrink  wrap at the width; the font shrinks until the text fits the box;
//   Clamp   wrap at the width; lines that do not fit the height are dropped;
//   Resize  no wrapping; the widget takes the size of the text;
//   Wrap    wrap at the width; the widget's height follows the text.
// The block is aligned by `alignment` across and centred up and down.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/RenderTypes.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {

struct TextMetrics;

enum class Overflow { Shrink, Clamp, Resize, Wrap };

class Label : public Cloneable<Label, Widget> {
public:
    Label() = default;
    explicit Label(std::string text, int fontSize = 24) : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // The shown text as a whole number, when it is one ("12", "-3"; not "1,200").
    std::optional<int> intValue() const;

    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    bool bold() const { return bold_; }
    void setBold(bool b);
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a);
    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow o);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    TextEffect effect() const { return effect_; }
    void setEffect(TextEffect e, Color color = Color::black(), int size = 1);
    Color effectColor() const { return effectColor_; }
    int effectSize() const { return effectSize_; }

    void setSize(Vec2 s) override;

    // The laid-out result.
    const std::vector<std::string>& lines();
    int printedFontSize();
    Vec2 printedSize();

    // Makes ahead what the frames that draw `text` in this label make: its
    // layout (kept with the layouts labels share, so the label finds it when
    // it shows the text) and the pictures Graphics::prepareText makes for
    // the text shown at `scales` (in screen units; the first frame's first;
    // none: the layout alone).
    // For a panel that opens later: the frames it opens and closes in then
    // shape and rasterise none of it. The label itself does not change.
    void prepare(const std::string& text, std::initializer_list<float> scales) const;
    // The layout prepare() makes, a share at a time for work ahead that must
    // stay within a frame: each call readies a font at a size the layout
    // measures at, or measures the text at one size (a Shrink label tries
    // its sizes down from its own), or, when all that is done, keeps the
    // layout. Whether the layout is made.
    bool layOutStep(const std::string& text) const;
    // Whether the next layOutStep(text) readies a font (work ahead gives it a frame of its own).
    bool layOutReadiesFont(const std::string& text) const;
    // Before prepare(text, scales), for work ahead: whether a font is
    // readied at every size its pictures are rasterised at; if not, the next
    // readies one (Graphics::readyTextSize()), the costly part of a picture
    // at a new size, in a frame of its own.
    bool pictureSizesReady(const std::string& text, std::initializer_list<float> scales) const;
    void readyPictureSize(const std::string& text, std::initializer_list<float> scales) const;

    void collect(DrawList& out, const Camera& camera) override;
    // A label whose text has changed this many times since it was first laid
    // out is a count (a score, a timer): its texts' pictures are kept with
    // the other counts', apart from the texts that stay.
    static constexpr int kChangesOfACount = 3;
    bool counts() const { return changesShown_ >= kChangesOfACount; }

    // A laid-out text and what it was laid out for. Kept, immutable, so that a
    // text shown again (a count going back, a label switching between a few
    // texts) is drawn from the lines made before instead of shaped again.
    struct Layout {
        std::string text;
        TextStyle style;
        Overflow overflow = Overflow::Shrink;
        Vec2 box{};
        size_t hash = 0;
        std::vector<std::string> lines;
        std::shared_ptr<const std::string> joined; // lines with '\n' between them, as drawn
        int printedFontSize = 24;
        Vec2 printedSize{};
        Vec2 size{};       // the widget's size the overflow rule gives (Resize, Wrap)
    };

    // Its text laid out now, not when it is first drawn: in a scene's build,
    // for a label whose text stays as built until then (a text set after it
    // counts as a change of the shown text, as a counter's).
    void layOutNow() { layout(); }

private:
    // A step of the layout: a font readied, the text measured at a size, or the layout kept (`take`: done, else only told).
    enum class LayOutStep { ReadyFont, Measure, Keep };
    LayOutStep layOutStep(const std::string& text, bool take) const;
    void invalidate() { dirty_ = true; }
    void layout();
    TextStyle style(int fontSize, float wrapWidth) const;
    std::shared_ptr<const Layout> layOut(const std::string& text, const TextStyle& st, Vec2 box, size_t hash) const;
    Vec2 layoutBox() const;
    TextStyle layoutStyle() const;
    // Whether a text measured so fits the label's box (a Shrink label shrinks until it does).
    bool fitsBox(const TextMetrics& m) const;
    // The layout of `text` in this label's box and style, and whether it was among the label's own recent ones.
    std::pair<std::shared_ptr<const Layout>, bool> findOrLayOut(const std::string& text) const;

    std::string text_;
    int fontSize_ = 24;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
    Overflow overflow_ = Overflow::Shrink;
    float lineSpacing_ = 1;
    TextEffect effect_ = TextEffect::None;
    Color effectColor_ = Color::black();
    int effectSize_ = 1;

    bool dirty_ = true;
    bool layingOut_ = false;
    int changesShown_ = 0;
    std::shared_ptr<const Layout> shown_;
    // This label's last few layouts, the newest at recent_[next_ - 1].
    std::array<std::shared_ptr<const Layout>, 4> recent_{};
    size_t next_ = 0;
};

} // namespace engine
