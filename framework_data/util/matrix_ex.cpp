/*
 * Computes determinants, triangular forms and products of float matrices, and writes some of them
 * out as text. Determinant picks its method by size, wrapped diagonals up to 3x3 and pivoted
 * elimination in double above that, while UpperTriangularDeterminant goes through the unpivoted
 * UpperTriangular. The inversion count serves both the public InversionNumber and the sign of each
 * diagonal product. Shape checks come before any work or output, inputs are never modified, and no
 * state is kept between calls.
 */
#include "framework_data/util/matrix_ex.h"

#include <cmath>
#include <utility>

#include "framework_data/util/console_out.h"

namespace VyrGame {

namespace {

using console_out::Text;
using console_out::WriteLine;

// C++ gives the remainder the sign of the dividend, so a negative index needs n added: -1 % 3 is
// -1, which becomes column 2. n must be positive.
int Wrap(int index, int n) {
    int r = index % n;
    return r < 0 ? r + n : r;
}

void RequireSquare(const Array2D<float>& matrix, const char* where) {
    if (matrix.rows() != matrix.columns())
        throw engine::ProgrammingError(std::string(where) + ": the matrix is " + std::to_string(matrix.rows()) + "x" +
                                       std::to_string(matrix.columns()) + ", not square");
}

// Compares every pair, so the cost grows with the square of the length. Equal elements don't
// count; for a permutation, an even count means sign +1 and an odd count -1.
template <class T>
int CountInversions(std::span<const T> numbers) {
    int count = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            if (numbers[i] > numbers[j]) ++count;
    return count;
}

// Sums of products along the wrapped diagonals (n from 1 to 3).
float DiagonalDeterminant(const Array2D<float>& m) {
    // The diagonals cover every permutation only up to n = 3. For n = 4 both directions would
    // yield just 8 of the 24, which is why Determinant sends larger matrices elsewhere.
    const int n = m.rows();
    float result = 0.0f;
    std::vector<int> columns(static_cast<std::size_t>(n));
    auto addProducts = [&](int direction) {
        for (int i = 0; i < n; ++i) {
            float product = 1.0f;
            for (int j = 0; j < n; ++j) {
                const int column = Wrap(direction * (i + j), n);
                // The buffer is shared by all diagonals; each pass overwrites all n entries before
                // they are counted.
                columns[static_cast<std::size_t>(j)] = column;
                product *= m(j, column);
            }
            // Columns (1, 2, 0) have 2 inversions and are added, (2, 1, 0) have 3 and are
            // subtracted.
            const int inversions = CountInversions(std::span<const int>(columns));
            result += (inversions % 2 == 0) ? product : -product;
        }
    };
    addProducts(1);
    // For n = 1 and n = 2 the backward direction visits the same permutations again and would
    // double the result.
    if (n == 3) addProducts(-1);
    return result;
}

// Gaussian elimination with partial pivoting, in double precision.
float PivotedDeterminant(const Array2D<float>& matrix) {
    const int n = matrix.rows();
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    auto at = [&](int r, int c) -> double& {
        return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) at(r, c) = matrix(r, c);
    double det = 1.0;
    for (int p = 0; p < n; ++p) {
        // Taking the largest entry as pivot keeps the factors at 1 or below in size, which limits
        // rounding error. Comparisons with NaN are false, so a NaN already in row p stays chosen.
        int best = p;
        for (int r = p + 1; r < n; ++r)
            if (std::fabs(at(r, p)) > std::fabs(at(best, p))) best = r;
        if (at(best, p) == 0.0) return 0.0f;  // singular (or all NaN handled below)
        if (std::isnan(at(best, p))) return NAN;
        if (best != p) {
            for (int c = 0; c < n; ++c) std::swap(at(p, c), at(best, c));
            det = -det;
        }
        const double pivot = at(p, p);
        det *= pivot;
        for (int r = p + 1; r < n; ++r) {
            const double factor = at(r, p) / pivot;
            if (factor == 0.0) continue;
            // Columns left of p no longer affect the determinant, so the update starts at p.
            for (int c = p; c < n; ++c) at(r, c) -= factor * at(p, c);
        }
    }
    return static_cast<float>(det);
}

}  // namespace

std::vector<float> MatrixEx::GetColumn(const Array2D<float>& value, int columnIndex) {
    if (columnIndex < 0 || columnIndex >= value.columns())
        throw engine::ProgrammingError("MatrixEx.GetColumn: no column " + std::to_string(columnIndex));
    std::vector<float> column;
    column.reserve(static_cast<std::size_t>(value.rows()));
    WriteLine("");
    for (int r = 0; r < value.rows(); ++r) {
        column.push_back(value(r, columnIndex));
        WriteLine(Text(value(r, columnIndex)));
    }
    return column;
}

int MatrixEx::InversionNumber(std::span<const float> numbers) {
    return CountInversions(numbers);
}

int MatrixEx::InversionNumber(std::span<const int> numbers) {
    return CountInversions(numbers);
}

Array2D<float> MatrixEx::UpperTriangular(const Array2D<float>& matrix) {
    Array2D<float> copy = matrix;
    const int rows = copy.rows();
    const int columns = copy.columns();
    // The last row has nothing below it to clear, and a matrix with more rows than columns runs
    // out of pivots at its last column.
    for (int p = 0; p + 1 < rows && p < columns; ++p) {
        for (int r = p + 1; r < rows; ++r) {
            // The factor is read before the inner loop because that loop overwrites copy(r, p).
            // For rows (2, 1, 1) and (4, 3, 3) it is 2, leaving (0, 1, 1).
            const float factor = copy(r, p) / copy(p, p);
            for (int c = 0; c < columns; ++c) copy(r, c) -= factor * copy(p, c);
        }
    }
    return copy;
}

float MatrixEx::UpperTriangularDeterminant(const Array2D<float>& matrix) {
    RequireSquare(matrix, "MatrixEx.UpperTriangularDeterminant");
    if (matrix.empty()) return 0.0f;
    if (matrix.rows() == 1) return matrix(0, 0);
    const Array2D<float> upper = UpperTriangular(matrix);
    float product = 1.0f;
    // Subtracting a multiple of one row from another leaves the determinant unchanged, so the
    // diagonal product is the determinant as long as no pivot was zero.
    for (int i = 0; i < upper.rows(); ++i) product *= upper(i, i);
    return product;
}

float MatrixEx::Determinant(const Array2D<float>& matrix) {
    RequireSquare(matrix, "MatrixEx.Determinant");
    const int n = matrix.columns();
    if (n == 0) return 0.0f;
    if (n > 3) return PivotedDeterminant(matrix);
    return DiagonalDeterminant(matrix);
}

Array2D<float> MatrixEx::Multiply(const Array2D<float>& aMatrix, const Array2D<float>& bMatrix) {
    if (aMatrix.columns() != bMatrix.rows())
        throw engine::ProgrammingError("MatrixEx.Multiply: " + std::to_string(aMatrix.columns()) +
                                       " columns against " + std::to_string(bMatrix.rows()) + " rows");
    Array2D<float> result(aMatrix.rows(), bMatrix.columns());
    WriteLine("新矩阵大小:" + std::to_string(result.columns()) + "x" + std::to_string(result.rows()));
    std::string expression;
    for (int i = 0; i < result.rows(); ++i) {
        if (i > 0) expression += "\n";
        for (int j = 0; j < result.columns(); ++j) {
            if (j > 0) expression += " _______ ";
            float sum = 0.0f;
            for (int k = 0; k < bMatrix.rows(); ++k) {
                if (k > 0) expression += " + ";
                // The text is built beside the sum from the same operands; it is only for the
                // report and never feeds the result.
                expression += "(" + Text(aMatrix(i, k)) + " * " + Text(bMatrix(k, j)) + ")";
                sum += aMatrix(i, k) * bMatrix(k, j);
            }
            result(i, j) = sum;
        }
    }
    // GetLog already ends each row with a line end and WriteLine adds another, so a blank line
    // follows each factor.
    WriteLine(GetLog(aMatrix));
    WriteLine(GetLog(bMatrix));
    WriteLine(expression);
    return result;
}

std::string MatrixEx::GetLog(const Array2D<float>& value) {
    std::string out;
    for (int r = 0; r < value.rows(); ++r) {
        out += "[";
        for (int c = 0; c < value.columns(); ++c) {
            if (c > 0) out += ",";
            out += Text(value(r, c));
        }
        out += "]\n";
    }
    return out;
}

}  // namespace VyrGame
