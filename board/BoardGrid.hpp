#pragma once
// Fixed-size grids that own their cells. Reads outside the grid answer null,
// so a neighbour or wall lookup past the border can never touch bad memory.
#include <memory>
#include <vector>

namespace game {

template <class T>
class Grid2 {
public:
    Grid2() = default;
    Grid2(int w, int h) : w_(w < 0 ? 0 : w), h_(h < 0 ? 0 : h), cells_(size_t(w_) * size_t(h_)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    T* at(int x, int y) const { return inBounds(x, y) ? cells_[index(x, y)].get() : nullptr; }
    T* operator()(int x, int y) const { return at(x, y); }
    void put(int x, int y, std::unique_ptr<T> v) {
        if (inBounds(x, y)) cells_[index(x, y)] = std::move(v);
    }
    // The cells as plain pointers, for range-for loops. Written out by hand:
    // the fuzz build's clang cannot compile the standard library's views.
    class CellView {
    public:
        using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
        struct iterator {
            Inner it;
            T* operator*() const { return it->get(); }
            iterator& operator++() {
                ++it;
                return *this;
            }
            bool operator==(const iterator& o) const { return it == o.it; }
            bool operator!=(const iterator& o) const { return it != o.it; }
        };
        explicit CellView(const std::vector<std::unique_ptr<T>>& v) : v_(&v) {}
        iterator begin() const { return {v_->begin()}; }
        iterator end() const { return {v_->end()}; }

    private:
        const std::vector<std::unique_ptr<T>>* v_;
    };
    // Every cell, in scan order: column by column from the left, each column
    // from the bottom row up.
    CellView cells() const { return CellView(cells_); }

private:
    size_t index(int x, int y) const { return size_t(x) * size_t(h_) + size_t(y); }
    int w_ = 0, h_ = 0;
    std::vector<std::unique_ptr<T>> cells_;
};

template <class T>
class Grid3 {
public:
    Grid3() = default;
    Grid3(int w, int h, int k) : w_(w < 0 ? 0 : w), h_(h < 0 ? 0 : h), k_(k < 0 ? 0 : k), cells_(size_t(w_) * h_ * k_) {}
    int width() const { return w_; }
    int height() const { return h_; }
    int layers() const { return k_; }
    bool inBounds(int x, int y, int k) const { return x >= 0 && y >= 0 && k >= 0 && x < w_ && y < h_ && k < k_; }
    T* at(int x, int y, int k) const { return inBounds(x, y, k) ? cells_[index(x, y, k)].get() : nullptr; }
    T* operator()(int x, int y, int k) const { return at(x, y, k); }
    void put(int x, int y, int k, std::unique_ptr<T> v) {
        if (inBounds(x, y, k)) cells_[index(x, y, k)] = std::move(v);
    }

private:
    size_t index(int x, int y, int k) const { return (size_t(x) * h_ + size_t(y)) * k_ + size_t(k); }
    int w_ = 0, h_ = 0, k_ = 0;
    std::vector<std::unique_ptr<T>> cells_;
};

} // namespace game
