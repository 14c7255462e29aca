#pragma once
// Sets for the trainer's tests, made by the engine from polygon files: the
// fixtures, and two squares in opposite corners whose no-polygon output no
// straight line separates, so that only a net with a hidden layer learns it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pattern_reading/pattern_set.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "training/engine_sets.hpp"

inline const char* kOppositeCornersPolygons = "0 0  0.35 0  0.35 0.35  0 0.35\np\n0.65 0.65  1 0.65  1 1  0.65 1\n";

// The polygons of a .pol file's text, read as every front end reads them.
inline PolygonList polygonsOf(const std::string& text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("poligoni-training-" + std::to_string(::getpid()) + ".pol");
    std::ofstream(file) << text;
    PolygonFileRead read = readPolygonFile(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(read.input, PolygonInput::Complete) << read.text;
    return std::move(read.polygons);
}

inline PolygonList fixturePolygons(const std::string& name) {
    PolygonFileRead read = readPolygonFile(std::string(POLIGONI_FIXTURES) + "/" + name);
    EXPECT_EQ(read.input, PolygonInput::Complete) << read.text;
    return std::move(read.polygons);
}

// The grid of nx by ny and its drawn test set of fraction, as poligoni makes them.
struct EngineSets {
    PatternSet training;
    PatternSet test;
};

inline EngineSets engineSets(const PolygonList& polygons, int nx, int ny, double fraction, unsigned seed) {
    EngineSets sets;
    EXPECT_TRUE(makeGridSet(polygons, nx, ny, sets.training));
    EXPECT_TRUE(makeDrawnSet(polygons, makeTestSet(nx, ny, fraction, seed), sets.test));
    return sets;
}
