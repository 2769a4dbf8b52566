#include "platform/ui/Label.hpp"

#include <charconv>
#include <cmath>

#include "platform/render/Graphics.hpp"

namespace engine {

void Label::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    invalidate();
}

std::optional<int> Label::intValue() const {
    const char* b = text_.data();
    const char* e = b + text_.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    if (b < e && *b == '+') ++b;
    int v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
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
void Label::setAlignment(TextAlign a) { align_ = a; }
void Label::setOverflow(Overflow o) {
    if (o != overflow_) overflow_ = o, invalidate();
}
void Label::setLineSpacing(float s) {
    if (s != lineSpacing_) lineSpacing_ = s, invalidate();
}
void Label::setEffect(TextEffect e, Color color, int size) {
    effect_ = e;
    effectColor_ = color;
    effectSize_ = size;
}

void Label::setSize(Vec2 s) {
    Widget::setSize(s);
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

void Label::layout() {
    if (!dirty_) return;
    dirty_ = false;
    layingOut_ = true;
    TextRenderer& tr = Graphics::get().text();
    const float w = width(), h = height();
    // A wrap width of 0 would mean "never wrap"; keep at least one pixel.
    const float wrapAt = std::max(1.f, w);
    int fs = fontSize_;
    lines_.clear();
    printedSize_ = {};
    if (!text_.empty()) {
        switch (overflow_) {
        case Overflow::Shrink: {
            for (; fs > 1; --fs) {
                const TextMetrics m = tr.measure(text_, style(fs, wrapAt));
                if (m.height <= h + 0.5f && m.width <= w + 0.5f) break;
            }
            const TextStyle st = style(fs, wrapAt);
            lines_ = tr.wrapLines(text_, st);
            const TextMetrics m = tr.measure(text_, st);
            printedSize_ = {m.width, m.height};
            break;
        }
        case Overflow::Clamp: {
            const TextStyle st = style(fs, wrapAt);
            lines_ = tr.wrapLines(text_, st);
            const TextMetrics m = tr.measure(text_, st);
            const size_t fit = m.lineHeight > 0 ? static_cast<size_t>(std::floor((h + 0.5f) / m.lineHeight)) : 0;
            if (lines_.size() > fit) lines_.resize(fit);
            float widest = 0;
            for (const auto& l : lines_) widest = std::max(widest, tr.lineWidth(l, fs, bold_));
            printedSize_ = {widest, m.lineHeight * float(lines_.size())};
            break;
        }
        case Overflow::Resize: {
            const TextStyle st = style(fs, 0);
            lines_ = tr.wrapLines(text_, st);
            const TextMetrics m = tr.measure(text_, st);
            printedSize_ = {m.width, m.height};
            setSize({std::ceil(m.width), std::ceil(m.height)});
            break;
        }
        case Overflow::Wrap: {
            const TextStyle st = style(fs, wrapAt);
            lines_ = tr.wrapLines(text_, st);
            const TextMetrics m = tr.measure(text_, st);
            printedSize_ = {m.width, m.height};
            setSize({w, std::ceil(m.height)});
            break;
        }
        }
    }
    std::string joined;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined += '\n';
        joined += lines_[i];
    }
    if (!joined_ || *joined_ != joined) joined_ = std::make_shared<const std::string>(std::move(joined));
    printedFontSize_ = fs;
    layingOut_ = false;
}

const std::vector<std::string>& Label::lines() {
    layout();
    return lines_;
}

int Label::printedFontSize() {
    layout();
    return printedFontSize_;
}

Vec2 Label::printedSize() {
    layout();
    return printedSize_;
}

void Label::collect(DrawList& out, const Camera&) {
    layout();
    if (lines_.empty()) return;
    const Rect box = localRect();
    Rect block{0, 0, printedSize_.x, printedSize_.y};
    switch (align_) {
    case TextAlign::Left: block.x = box.x; break;
    case TextAlign::Center: block.x = box.x + (box.w - block.w) / 2; break;
    case TextAlign::Right: block.x = box.x + box.w - block.w; break;
    }
    block.y = box.y + (box.h - block.h) / 2;
    DrawItem& item = addText(out, joined_, style(printedFontSize_, 0), block, finalColor());
    stampItem(item);
}

} // namespace engine
