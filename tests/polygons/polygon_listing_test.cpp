// The listing of the polygons and their edge lines.
#include <gtest/gtest.h>

#include <string>

#include "polygons/polygon_input.hpp"
#include "support/test_polygons.hpp"

namespace {

const char* const kTriangleBlock =
    "\nIl poligono numero 1 ha 3 vertici\n"
    "X1=0.100000 ; Y1=0.100000 ; Retta1 : (0.000)X+(0.800)Y+(-0.080)=0\n"
    "X2=0.900000 ; Y2=0.100000 ; Retta2 : (-0.700)X+(-0.400)Y+(0.670)=0\n"
    "X3=0.500000 ; Y3=0.800000 ; Retta3 : (0.700)X+(-0.400)Y+(-0.030)=0\n";

// The last line's c is the negated X of a vertical edge at 0: negative zero,
// which the C library prints with its sign.
const char* const kUnitSquareBlock =
    "\nIl poligono numero 2 ha 4 vertici\n"
    "X1=0.000000 ; Y1=0.000000 ; Retta1 : (0.000)X+(1.000)Y+(0.000)=0\n"
    "X2=1.000000 ; Y2=0.000000 ; Retta2 : (1.000)X+(0.000)Y+(-1.000)=0\n"
    "X3=1.000000 ; Y3=1.000000 ; Retta3 : (0.000)X+(-1.000)Y+(1.000)=0\n"
    "X4=0.000000 ; Y4=1.000000 ; Retta4 : (1.000)X+(0.000)Y+(-0.000)=0\n";

std::string listingOf(const TestPolygons& polygons) {
    return VisPol(polygons.head(), polygons.count());
}

TEST(VisPol, WorkedTriangleAlone) {
    TestPolygons polygons{shapes::kTriangle};
    polygons.withLines();
    EXPECT_EQ(listingOf(polygons), std::string("\nIl numero di poligoni inseriti e' 1\n") + kTriangleBlock);
}

TEST(VisPol, TriangleThenUnitSquareNumberedInListOrder) {
    TestPolygons polygons{shapes::kTriangle, shapes::kUnitSquare};
    polygons.withLines();
    EXPECT_EQ(listingOf(polygons),
              std::string("\nIl numero di poligoni inseriti e' 2\n") + kTriangleBlock + kUnitSquareBlock);
}

// Coordinates up to 1.0000000001 are kept as typed; six decimals round them.
TEST(VisPol, CoordinateJustAboveOnePrintsAsOne) {
    TestPolygons polygons{{{0, 0}, {1.0000000001, 0}, {0, 1}}};
    polygons.withLines();
    const std::string listing = listingOf(polygons);
    EXPECT_NE(listing.find("X2=1.000000 ; Y2=0.000000 ; Retta2 : (-1.000)X+(-1.000)Y+(1.000)=0\n"), std::string::npos)
        << listing;
}

}  // namespace
