/*
 * Tests the forms list view: rows numbered from one, sub-items bounded by the column count, a
 * prefix search that ignores letter case and follows later changes, check events raised only by
 * the user's tick, fractional column widths, and change notices sent to observers. A ResultsForm
 * with checkboxes and three columns is fetched through the forms registry. The ListViewRows
 * fixture adds rows to that form's list and reads their texts back.
 */
#include "forms/list_view.h"

#include <gtest/gtest.h>

#include "forms/form_registry.h"
#include "support/forms_fixture.h"

namespace {

// Three columns give each row its text and two sub-items. OnItemCheck records the one-based index
// of every row the handler hears about.
class ResultsForm : public forms::Form {
  public:
    ResultsForm() : Form("frmResults") {
        lvwThreats.SetCheckboxes(true);
        lvwThreats.ColumnHeaders.Add("Spyware/Adware Found", 1400);
        lvwThreats.ColumnHeaders.Add("Location", 1400);
        lvwThreats.ColumnHeaders.Add("Type", 1400);
        lvwThreats.OnItemCheck = [this](forms::ListItem& item) { checks.push_back(item.Index()); };
    }
    forms::ListView lvwThreats{*this, "lvwThreats"};
    std::vector<int> checks;
};

ResultsForm& frmResults() {
    return forms::DefaultInstance<ResultsForm>();
}

class ListViewRows : public FormsTest {
  protected:
    forms::ListView& List() { return frmResults().lvwThreats; }

    void AddRows(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            // Every row gets small icon 3, which the first test reads back.
            List().ListItems.Add(text, 3);
        }
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        // Runs from 1 to Count because rows are numbered from one.
        for (int i = 1; i <= List().ListItems.Count(); ++i) {
            texts.push_back(List().ListItems(i).Text());
        }
        return texts;
    }
};

TEST_F(ListViewRows, RowsCountFromOneAndAnIndexPastTheEndIsAnError) {
    AddRows({"Alpha", "Beta"});
    EXPECT_EQ(List().ListItems(1).Text(), "Alpha");
    EXPECT_EQ(List().ListItems(2).Index(), 2);
    EXPECT_EQ(List().ListItems(2).SmallIcon(), 3);
    // Both 0 and Count+1 are out of range and throw rather than returning an empty row.
    EXPECT_THROW(List().ListItems(0), forms::IndexOutOfRange);
    EXPECT_THROW(List().ListItems(3), forms::IndexOutOfRange);
}

// The removal walks the rows from 1, steps back after each removal and stops at the first index
// past the end.
TEST_F(ListViewRows, DroppingTickedRowsByIndexKeepsTheOthersInOrder) {
    AddRows({"1", "2", "3", "4", "5"});
    List().ListItems(2).SetChecked(true);
    List().ListItems(3).SetChecked(true);

    // The count is fixed at 5 before the loop. Tracing ticks on 2 and 3: at i=2 "2" is removed and
    // i steps back, so "3" (now row 2) is removed too. Then "4" and "5" are kept, and i=4 passes
    // the new end of 3, so ListItems(4) throws and the empty catch ends the loop.
    const int count = List().ListItems.Count();
    try {
        for (int i = 1; i <= count; ++i) {
            if (List().ListItems(i).Checked()) {
                List().ListItems.Remove(i);
                // Without the step back, the row that moved into the removed row's place would be
                // skipped; here "3" would survive.
                --i;
            }
        }
    } catch (const forms::IndexOutOfRange&) {
    }

    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "4", "5"}));
    // Indexes are renumbered after removals: "5" now answers as row 3.
    EXPECT_EQ(List().ListItems(3).Index(), 3);
}

TEST_F(ListViewRows, SubItemsReachTheLastColumnAndNoFurther) {
    AddRows({"Foo"});
    forms::ListItem& row = List().ListItems(1);
    row.SetSubItem(1, "C:\\foo.exe");
    row.SetSubItem(2, "File");
    EXPECT_EQ(row.SubItems(1), "C:\\foo.exe");
    EXPECT_EQ(row.SubItems(2), "File");
    // With three columns, sub-items run from 1 to 2, so 3 is past the end and 0 is before the
    // start.
    EXPECT_THROW(row.SetSubItem(3, "x"), forms::IndexOutOfRange);
    EXPECT_THROW(row.SubItems(0), forms::IndexOutOfRange);
    List().ListItems.Add("Bar");
    EXPECT_EQ(List().ListItems(2).SubItems(2), "") << "a sub-item never set is empty";
}

TEST_F(ListViewRows, FindItemMatchesAPrefixWithoutCaseFromTheFirstRow) {
    AddRows({"Cookie: a@site", "Registry: Évil", "cookie: b@site"});
    // "COOKIE" is a prefix of rows 1 and 3, and the lowest index wins. Row 2 shows that case
    // folding also covers É and é.
    EXPECT_EQ(List().FindItem("COOKIE")->Index(), 1);
    EXPECT_EQ(List().FindItem("registry: évil")->Index(), 2);
    EXPECT_EQ(List().FindItem("cookie: b")->Index(), 3);
    // No match gives a null pointer rather than an exception.
    EXPECT_EQ(List().FindItem("File"), nullptr);
}

TEST_F(ListViewRows, FindItemFollowsRowsChangedAfterASearch) {
    AddRows({"Alpha - Found", "Beta - Found", "Gamma - Found"});
    ASSERT_EQ(List().FindItem("beta - found")->Index(), 2);  // the first search indexes the rows
    List().ListItems(1).SetText("Delta - Found");
    List().ListItems.Remove(2);
    List().ListItems.Add("alpha - found, again");
    // After the edits the rows are 1 "Delta - Found", 2 "Gamma - Found" and 3 "alpha - found,
    // again".
    EXPECT_EQ(List().FindItem("ALPHA - FOUND")->Index(), 3) << "a renamed row leaves the index";
    EXPECT_EQ(List().FindItem("Delta")->Index(), 1) << "and comes back under its new text";
    EXPECT_EQ(List().FindItem("Beta"), nullptr) << "a removed row is not found";
    EXPECT_EQ(List().FindItem("Gamma")->Index(), 2) << "the rows after it moved up";
    List().ListItems.Clear();
    // An empty list finds nothing, even for the empty prefix that would match any row.
    EXPECT_EQ(List().FindItem(""), nullptr);
    List().ListItems.Add("Gamma - Found");
    EXPECT_EQ(List().FindItem("gamma")->Index(), 1);
}

TEST_F(ListViewRows, ItemCheckComesFromTheUsersTickOnly) {
    AddRows({"Foo", "Bar"});
    List().ListItems(1).SetChecked(true);
    // Setting a check from code raises no event. The second user tick on row 2 changes nothing and
    // is not reported, which leaves {2, 1}.
    List().UserSetChecked(2, true);
    List().UserSetChecked(2, true);
    List().UserSetChecked(1, false);

    EXPECT_EQ(frmResults().checks, (std::vector<int>{2, 1}));
    EXPECT_FALSE(List().ListItems(1).Checked());
    EXPECT_TRUE(List().ListItems(2).Checked());
}

TEST_F(ListViewRows, ColumnWidthsKeepFractions) {
    List().ColumnHeaders(2).SetWidth(1234.5);
    EXPECT_DOUBLE_EQ(List().ColumnHeaders(2).Width(), 1234.5);
    EXPECT_EQ(List().ColumnHeaders(1).Text(), "Spyware/Adware Found");
    EXPECT_THROW(List().ColumnHeaders(4), forms::IndexOutOfRange);
    // A negative width is rejected rather than clamped.
    EXPECT_THROW(List().ColumnHeaders(1).SetWidth(-1), forms::InvalidPropertyValue);
}

TEST_F(ListViewRows, ObserversLearnWhichRowChanged) {
    std::vector<std::pair<forms::Property, int>> heard;
    List().Observe(
        [&](const forms::Change& change) { heard.emplace_back(change.property, change.item); });
    AddRows({"Foo", "Bar"});
    List().ListItems(2).SetChecked(true);
    // A removal is reported under the index the row had; a clear reports item 0.
    List().ListItems.Remove(1);
    List().ListItems.Clear();

    using P = forms::Property;
    EXPECT_EQ(heard, (std::vector<std::pair<P, int>>{{P::ListItemAdded, 1},
                                                     {P::ListItemAdded, 2},
                                                     {P::ListItemChanged, 2},
                                                     {P::ListItemRemoved, 1},
                                                     {P::ListItemsCleared, 0}}));
}

}  // namespace
