/*
 * Turns a text into lines, a font size and a drawn block, working lazily: setters that affect the
 * layout mark it dirty, and the next reader or collect() runs layout(). That looks for a matching
 * layout among the label's own recent ones, then among those shared by all labels, and measures
 * and breaks the text only when both miss. The const methods for work ahead go through the same
 * search, so what they make lands in the shared slots, where layout() finds it until newer layouts
 * push it out.
 */
#include "platform/ui/Label.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <tuple>

#include "platform/render/Graphics.hpp"

namespace engine {

void Label::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    // Texts set before the first layout do not count; the tally stops at the limit, as counts()
    // needs no more.
    if (shown_ && changesShown_ < kChangesOfACount) ++changesShown_;
    invalidate();
}

std::optional<int> Label::intValue() const {
    const char* b = text_.data();
    const char* e = b + text_.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    // std::from_chars takes a minus sign but not a plus.
    if (b < e && *b == '+') ++b;
    int v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // Leftover characters, as in "12a", values beyond int and a blank text give no number.
    if (ec != std::errc() || end != e || b == e) return std::nullopt;
    return v;
}

void Label::setFontSize(int s) {
    s = s < 1 ? 1 : s;
    if (s != fontSize_) fontSize_ = s, invalidate();
}
void Label::setBold(bool b) {
    if (b != bold_) bold_ = b, invalidate();
}
// Needs no new layout: collect() reads the alignment each time it places the block.
void Label::setAlignment(TextAlign a) { align_ = a; }
void Label::setOverflow(Overflow o) {
    if (o != overflow_) overflow_ = o, invalidate();
}
void Label::setLineSpacing(float s) {
    if (s != lineSpacing_) lineSpacing_ = s, invalidate();
}
// Leaves the layout standing, as collect() builds the drawn style from these fields anew.
void Label::setEffect(TextEffect e, Color color, int size) {
    effect_ = e;
    effectColor_ = color;
    effectSize_ = size;
}

void Label::setSize(Vec2 s) {
    Widget::setSize(s);
    // layout() itself sets the size of Resize and Wrap labels; marking it dirty then would start a
    // new layout at every draw.
    if (!layingOut_) invalidate();
}

TextStyle Label::style(int fontSize, float wrapWidth) const {
    TextStyle st;
    st.fontSize = fontSize;
    st.bold = bold_;
    st.align = align_;
    st.wrapWidth = wrapWidth;
    st.lineSpacing = lineSpacing_;
    st.effect = effect_;
    st.effectColor = effectColor_;
    st.effectSize = effectSize_;
    return st;
}

namespace {

// Layouts shared by every label, for a text one label shows after another
// drew it (a goal count, a score popup): the most recent few, whoever made them.
struct SharedLayouts {
    static constexpr size_t kSlots = 64;
    std::array<std::shared_ptr<const Label::Layout>, kSlots> slots{};
    size_t next = 0;
    const TextRenderer* measuredBy = nullptr;

    void keep(std::shared_ptr<const Label::Layout> layout) {
        slots[next] = std::move(layout);
        // Once all 64 slots are filled the oldest layout is replaced; labels still showing it hold
        // it by their own shared_ptr.
        next = (next + 1) % kSlots;
    }
};

SharedLayouts& sharedLayouts(const TextRenderer& tr) {
    static SharedLayouts shared;
    // Another renderer may measure with other fonts.
    if (shared.measuredBy != &tr) shared = SharedLayouts{}, shared.measuredBy = &tr;
    return shared;
}

// Compares the cheap hash first and the text last, which rules out a hash collision. The pointer
// leads into the slots, so the caller copies the layout before keep() can overwrite it.
template <size_t N>
const std::shared_ptr<const Label::Layout>* findLayout(const std::array<std::shared_ptr<const Label::Layout>, N>& slots,
                                                       const std::string& text, const TextStyle& st, Overflow overflow,
                                                       Vec2 box, size_t hash) {
    for (const auto& l : slots)
        if (l && l->hash == hash && l->overflow == overflow && l->box.x == box.x && l->box.y == box.y && l->style == st &&
            l->text == text)
            return &l;
    return nullptr;
}

} // namespace

// Half a pixel of slack: a text measured 40.4 high still fits a box of 40.
bool Label::fitsBox(const TextMetrics& m) const { return m.height <= height() + 0.5f && m.width <= width() + 0.5f; }

std::shared_ptr<const Label::Layout> Label::layOut(const std::string& text, const TextStyle& st, Vec2 box, size_t hash) const {
    auto out = std::make_shared<Layout>();
    out->text = text;
    out->style = st;
    out->overflow = overflow_;
    out->box = box;
    out->hash = hash;
    TextRenderer& tr = Graphics::get().text();
    const float w = width(), h = height();
    // A wrap width of 0 would mean "never wrap"; keep at least one pixel.
    const float wrapAt = std::max(1.f, w);
    int fs = fontSize_;
    std::vector<std::string>& lines = out->lines;
    out->size = {w, h};
    if (!text.empty()) {
        switch (overflow_) {
        case Overflow::Shrink: {
            // Stops at the first size that fits: a label of size 24 whose text fits at 22 is
            // measured at 24, 23 and 22. Size 1 is taken without a check, so the text may still
            // exceed the box there.
            for (; fs > 1; --fs) {
                const TextMetrics m = tr.measure(text, style(fs, wrapAt));
                if (fitsBox(m)) break;
            }
            const TextStyle shrunk = style(fs, wrapAt);
            lines = tr.lines(text, shrunk);
            const TextMetrics m = tr.measure(text, shrunk);
            out->printedSize = {m.width, m.height};
            break;
        }
        case Overflow::Clamp: {
            lines = tr.lines(text, st);
            const TextMetrics m = tr.measure(text, st);
            // A height of 59.6 with lines of 20 keeps floor(60.1 / 20) = 3 lines; a line height of
            // 0 keeps none.
            const size_t fit = m.lineHeight > 0 ? static_cast<size_t>(std::floor((h + 0.5f) / m.lineHeight)) : 0;
            if (lines.size() > fit) lines.resize(fit);
            float widest = 0;
            // Measured over the kept lines, since m.width also covers those dropped.
            for (const auto& l : lines) widest = std::max(widest, tr.lineWidth(l, fs, bold_));
            out->printedSize = {widest, m.lineHeight * float(lines.size())};
            break;
        }
        case Overflow::Resize: {
            lines = tr.lines(text, st);
            const TextMetrics m = tr.measure(text, st);
            out->printedSize = {m.width, m.height};
            out->size = {std::ceil(m.width), std::ceil(m.height)};
            break;
        }
        case Overflow::Wrap: {
            lines = tr.lines(text, st);
            const TextMetrics m = tr.measure(text, st);
            out->printedSize = {m.width, m.height};
            out->size = {w, std::ceil(m.height)};
            break;
        }
        }
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
    }
    // The same drawn text as before keeps its string, so the draw items see no change.
    if (shown_ && shown_->joined && *shown_->joined == joined) out->joined = shown_->joined;
    else out->joined = std::make_shared<const std::string>(std::move(joined));
    out->printedFontSize = fs;
    return out;
}

Vec2 Label::layoutBox() const {
    // What the layout depends on: a Resize label's own size follows its text,
    // and a Wrap label's height does.
    return overflow_ == Overflow::Resize ? Vec2{} : overflow_ == Overflow::Wrap ? Vec2{width(), 0} : Vec2{width(), height()};
}

// Only a Resize label passes 0, which turns wrapping off.
TextStyle Label::layoutStyle() const { return style(fontSize_, overflow_ == Overflow::Resize ? 0 : std::max(1.f, width())); }

std::pair<std::shared_ptr<const Label::Layout>, bool> Label::findOrLayOut(const std::string& text) const {
    const Vec2 box = layoutBox();
    const TextStyle st = layoutStyle();
    const size_t hash = std::hash<std::string>()(text);
    if (const auto* mine = findLayout(recent_, text, st, overflow_, box, hash)) return {*mine, true};
    SharedLayouts& shared = sharedLayouts(Graphics::get().text());
    if (const auto* theirs = findLayout(shared.slots, text, st, overflow_, box, hash)) return {*theirs, false};
    std::shared_ptr<const Layout> made = layOut(text, st, box, hash);
    shared.keep(made);
    return {made, false};
}

void Label::layout() {
    if (!dirty_) return;
    dirty_ = false;
    layingOut_ = true;
    bool mine = false;
    std::tie(shown_, mine) = findOrLayOut(text_);
    // A layout already among the recent ones is not added again, so the four slots hold distinct
    // layouts.
    if (!mine) {
        recent_[next_] = shown_;
        next_ = (next_ + 1) % recent_.size();
    }
    if (!text_.empty() && (overflow_ == Overflow::Resize || overflow_ == Overflow::Wrap)) setSize(shown_->size);
    layingOut_ = false;
}

// The layout is made for the label's present style, overflow rule and box; after a change of font
// size, for example, the label lays the text out again.
void Label::prepare(const std::string& text, std::initializer_list<float> scales) const {
    if (text.empty()) return;
    const std::shared_ptr<const Layout> made = findOrLayOut(text).first;
    // The lines are already broken, so a wrap width of 0 draws them as they are.
    if (!made->lines.empty()) Graphics::get().prepareText(*made->joined, style(made->printedFontSize, 0), color(), scales, counts());
}

bool Label::pictureSizesReady(const std::string& text, std::initializer_list<float> scales) const {
    if (text.empty()) return true;
    // Lays the text out here and now when no kept layout matches; finishing layOutStep() first
    // spreads that cost.
    const std::shared_ptr<const Layout> made = findOrLayOut(text).first;
    return made->lines.empty() || Graphics::get().textSizesReady(*made->joined, style(made->printedFontSize, 0), scales);
}

void Label::readyPictureSize(const std::string& text, std::initializer_list<float> scales) const {
    if (text.empty()) return;
    const std::shared_ptr<const Layout> made = findOrLayOut(text).first;
    if (!made->lines.empty()) Graphics::get().readyTextSize(*made->joined, style(made->printedFontSize, 0), scales);
}

bool Label::layOutStep(const std::string& text) const { return layOutStep(text, true) == LayOutStep::Keep; }

bool Label::layOutReadiesFont(const std::string& text) const { return layOutStep(text, false) == LayOutStep::ReadyFont; }

// Walks through the work layOut() would do and halts at the first part not yet done, so each call
// with `take` does one part. With nothing ready, a Shrink label of size 24 whose text fits at 22
// needs six calls to ready and measure 24, 23 and 22, and a seventh keeps the layout.
Label::LayOutStep Label::layOutStep(const std::string& text, bool take) const {
    if (text.empty()) return LayOutStep::Keep;
    TextRenderer& tr = Graphics::get().text();
    // The styles layOut() measures in, in its order.
    for (int fs = fontSize_;; --fs) {
        const TextStyle st = overflow_ == Overflow::Shrink ? style(fs, std::max(1.f, width())) : layoutStyle();
        if (!tr.sizeReady(st.fontSize, st.bold)) return take ? tr.readySize(st.fontSize, st.bold) : void(), LayOutStep::ReadyFont;
        if (!tr.hasMeasured(text, st)) return take ? void(tr.measure(text, st)) : void(), LayOutStep::Measure;
        if (overflow_ != Overflow::Shrink || fs <= 1) break;
        if (fitsBox(tr.measure(text, st))) break;
    }
    if (take) findOrLayOut(text);
    return LayOutStep::Keep;
}

const std::vector<std::string>& Label::lines() {
    layout();
    return shown_->lines;
}

int Label::printedFontSize() {
    layout();
    return shown_->printedFontSize;
}

Vec2 Label::printedSize() {
    layout();
    return shown_->printedSize;
}

void Label::collect(DrawList& out, const Camera&) {
    layout();
    if (shown_->lines.empty()) return;
    // Read after layout(), which may have resized the widget.
    const Rect box = localRect();
    Rect block{0, 0, shown_->printedSize.x, shown_->printedSize.y};
    switch (align_) {
    case TextAlign::Left: block.x = box.x; break;
    // A block 80 wide in a box 200 wide starts 60 in from the left edge.
    case TextAlign::Center: block.x = box.x + (box.w - block.w) / 2; break;
    case TextAlign::Right: block.x = box.x + box.w - block.w; break;
    }
    block.y = box.y + (box.h - block.h) / 2;
    DrawItem& item = addText(out, shown_->joined, style(shown_->printedFontSize, 0), block, drawnColor());
    item.textChanges = counts();
    stampItem(item);
}

} // namespace engine
