#pragma once
// A fixture for tables whose rows each need what a test of their own gets: the fixture set up afresh.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace tobr::testing {

class RowTest : public ::testing::Test {
protected:
    // Runs body(row) for every row on a fixture of its own: GoogleTest sets up the first row and tears
    // down the last, between rows the fixture is torn down and set up again. A failure names its row.
    template <typename Rows, typename Body>
    void ForEachRow(const Rows& rows, Body&& body)
    {
        Run(rows, [](const auto&) {}, body, false);
    }

    template <typename Row, typename Body>
    void ForEachRow(std::initializer_list<Row> rows, Body&& body)
    {
        Run(rows, [](const auto&) {}, body, false);
    }

    // The same with configure(row) run before each row's SetUp (to choose the screen size, say), so
    // the first row is set up again too.
    template <typename Rows, typename Configure, typename Body>
    void ForEachRow(const Rows& rows, Configure&& configure, Body&& body)
    {
        Run(rows, configure, body, true);
    }

private:
    template <typename Rows, typename Configure, typename Body>
    void Run(const Rows& rows, Configure&& configure, Body&& body, bool set_up_first)
    {
        size_t index = 0;
        for (const auto& row : rows) {
            if (index > 0 || set_up_first) {
                TearDown();
                configure(row);
                SetUp();
            }
            SCOPED_TRACE("row " + std::to_string(index));
            if (HasFatalFailure())
                return;
            body(row);
            ++index;
        }
    }
};

}  // namespace tobr::testing
