/*
 * Keeps a grid in one flat vector whose length is rows_ * columns_, set by whichever constructor
 * runs. Both element accessors go through Index(), which depends on that length to turn a checked
 * pair into a single offset.
 */
#pragma once
// Array2D<T>: a rectangular two-dimensional array indexed (row, column),
// stored row by row. Dimension 0 counts the rows, dimension 1 the columns
// (GetLength). Indexes outside the array throw engine::ProgrammingError, as
// does a ragged initializer list.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/programming_error.h"

namespace VyrGame {

template <class T>
class Array2D {
  public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& fill = T{}) : rows_(Checked(rows)), columns_(Checked(columns)) {
        // Checked() has already run in the initialiser list, so no negative size reaches these
        // casts. Casting before multiplying keeps a product such as 50000 * 50000 from overflowing
        // int.
        data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), fill);
    }
    // {{1, 2}, {3, 4}}: one inner list per row, all of one length.
    Array2D(std::initializer_list<std::initializer_list<T>> rows) {
        rows_ = static_cast<int>(rows.size());
        // An empty outer list has no first row to measure, hence the test for zero.
        columns_ = rows_ == 0 ? 0 : static_cast<int>(rows.begin()->size());
        data_.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
        for (const auto& row : rows) {
            if (static_cast<int>(row.size()) != columns_) throw engine::ProgrammingError("Array2D: ragged rows");
            data_.insert(data_.end(), row.begin(), row.end());
        }
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // 0: rows, 1: columns.
    int GetLength(int dimension) const {
        if (dimension == 0) return rows_;
        if (dimension == 1) return columns_;
        throw engine::ProgrammingError("Array2D: no dimension " + std::to_string(dimension));
    }
    // True when either dimension is zero: a 3x0 array is empty although rows() is 3.
    bool empty() const { return data_.empty(); }

    T& operator()(int row, int column) { return data_[Index(row, column)]; }
    const T& operator()(int row, int column) const { return data_[Index(row, column)]; }

    // Compares the sizes as well as the elements, so a 2x3 and a 3x2 array with the same contents
    // differ.
    bool operator==(const Array2D&) const = default;

  private:
    static int Checked(int n) {
        if (n < 0) throw engine::ProgrammingError("Array2D: negative size " + std::to_string(n));
        return n;
    }
    std::size_t Index(int row, int column) const {
        // The column needs its own check: in a 2x3 array, (0, 3) would otherwise land on the
        // element of (1, 0).
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            throw engine::ProgrammingError("Array2D: index (" + std::to_string(row) + ", " + std::to_string(column) +
                                           ") outside " + std::to_string(rows_) + "x" + std::to_string(columns_));
        // In a 2x3 array (1, 2) gives 1 * 3 + 2 = 5, the last slot.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> data_;
};

}  // namespace VyrGame
