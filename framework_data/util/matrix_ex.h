#pragma once
// MatrixEx: functions over matrices of floats (Array2D, indexed [row,
// column]): triangular form, determinant, product, transpose and a text
// form. GetColumn and Multiply also write a report to standard output (not
// the engine log) as they work; numbers there use the invariant float text
// (general format, 7 significant digits).
//
// Determinant: 1x1 to 3x3 by the sums of products along the wrapped
// diagonals (Sarrus' rule for 3x3); larger matrices by Gaussian elimination
// with partial pivoting (row exchanges flip the sign), so a regular matrix
// such as a permutation gives its exact +-1. UpperTriangular and
// UpperTriangularDeterminant eliminate without pivoting, as their contract
// says: a zero pivot gives infinities or NaN there, never an error.
//
// Shapes that do not fit (a determinant of a non-square matrix, a product
// whose inner sizes differ, a column index outside the matrix) throw
// engine::ProgrammingError.

#include <span>
#include <string>
#include <vector>

#include "framework_data/util/array2d.h"

namespace VyrGame {

class MatrixEx {
  public:
    MatrixEx() = delete;

    template <class T>
    static int GetRowCount(const Array2D<T>& value) {
        return value.GetLength(0);
    }
    template <class T>
    static int GetColumnCount(const Array2D<T>& value) {
        return value.GetLength(1);
    }

    // The column's elements in row order; writes an empty line, then each
    // element's text on a line of its own.
    static std::vector<float> GetColumn(const Array2D<float>& value, int columnIndex);

    // A new [columns, rows] matrix whose element [i, j] is matrix[j, i].
    template <class T>
    static Array2D<T> TransposedMatrix(const Array2D<T>& matrix) {
        Array2D<T> out(matrix.columns(), matrix.rows());
        for (int i = 0; i < matrix.columns(); ++i)
            for (int j = 0; j < matrix.rows(); ++j) out(i, j) = matrix(j, i);
        return out;
    }

    // Number of index pairs i < j with numbers[i] > numbers[j].
    static int InversionNumber(std::span<const float> numbers);
    static int InversionNumber(std::span<const int> numbers);

    // Gaussian elimination without pivoting on a copy (the input is not
    // changed): for each pivot row p and each later row r, row r loses
    // (copy[r, p] / copy[p, p]) times row p.
    static Array2D<float> UpperTriangular(const Array2D<float>& matrix);
    // The product of the diagonal of UpperTriangular(matrix); element [0, 0]
    // for one row, 0 for an empty matrix.
    static float UpperTriangularDeterminant(const Array2D<float>& matrix);
    // 0 for an empty matrix; see the file comment.
    static float Determinant(const Array2D<float>& matrix);

    // aMatrix x bMatrix. Writes "新矩阵大小:<columns>x<rows>" of the result,
    // then GetLog of both factors and the expression text of every element
    // ("(a * b) + (c * d)", elements of a row separated by " _______ ",
    // rows by "\n"), each followed by a line end.
    static Array2D<float> Multiply(const Array2D<float>& aMatrix, const Array2D<float>& bMatrix);

    // For each row: "[", its elements' texts joined by ",", "]\n".
    static std::string GetLog(const Array2D<float>& value);
};

}  // namespace VyrGame
