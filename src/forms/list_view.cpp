/*
 * A ListView owns its rows and columns in vectors, each numbered from 1. A multimap from
 * upper-cased row text to row is built lazily by the first FindItem. After that, IndexRow and
 * UnindexRow keep it current on add, text change and remove, and Clear drops it. Every real change
 * to a row, column or property notifies the owning view with the property and the affected number.
 */
#include "forms/list_view.h"

#include "forms/errors.h"
#include "forms/numbered_items.h"
#include "platform/text_case.h"

namespace forms {
ListItem::ListItem(ListView& owner, int index, std::string text, int smallIcon)
    : owner_(owner), index_(index), text_(std::move(text)), smallIcon_(smallIcon) {}

void ListItem::Changed() {
    owner_.NotifyChanged(Property::ListItemChanged, index_);
}

// The row is unindexed under its old text before the text changes, because the key is that text
// upper-cased. Otherwise FindItem would still match the old text.
void ListItem::SetText(const std::string& text) {
    if (text_ != text) {
        owner_.UnindexRow(*this);
        text_ = text;
        owner_.IndexRow(*this);
        Changed();
    }
}

// Valid sub-item numbers run from 1 to one less than the column count: with 3 columns only 1 and 2
// pass.
void ListItem::CheckSubItem(int n) const {
    if (n < 1 || n >= owner_.ColumnHeaders.Count()) {
        throw IndexOutOfRange("sub-item " + std::to_string(n) + " of " + owner_.Name() +
                              " does not exist (it has " +
                              std::to_string(owner_.ColumnHeaders.Count()) + " columns)");
    }
}

const std::string& ListItem::SubItems(int n) const {
    static const std::string kUnset;
    CheckSubItem(n);
    // A valid sub-item that was never set reads as a shared empty string, without growing the
    // vector.
    return n <= static_cast<int>(subItems_.size()) ? subItems_[n - 1] : kUnset;
}

void ListItem::SetSubItem(int n, const std::string& text) {
    CheckSubItem(n);
    // Growing to n leaves every lower sub-item not yet set empty. The owner is notified only when
    // the text really differs.
    if (static_cast<int>(subItems_.size()) < n) {
        subItems_.resize(n);
    }
    if (subItems_[n - 1] != text) {
        subItems_[n - 1] = text;
        Changed();
    }
}

void ListItem::SetSmallIcon(int icon) {
    if (smallIcon_ != icon) {
        smallIcon_ = icon;
        Changed();
    }
}

void ListItem::SetChecked(bool checked) {
    if (checked_ != checked) {
        checked_ = checked;
        Changed();
    }
}

ListView::ListView(Form& form, std::string name, std::optional<int> index)
    : Control(form, ControlKind::ListView, std::move(name), index) {
    SetBackColor(system_color::WindowBackground);
    SetForeColor(system_color::WindowText);
}

ColumnHeader& ListView::ColumnHeaderCollection::Add(const std::string& text, double width) {
    auto& columns = owner_.columns_;
    // A new column's number is the count plus one. Notifying with 0 stands for the whole
    // collection.
    const int index = static_cast<int>(columns.size()) + 1;
    columns.push_back(std::unique_ptr<ColumnHeader>(
        new ColumnHeader(owner_, Property::ColumnHeaders, index, text, width)));
    owner_.NotifyChanged(Property::ColumnHeaders, 0);
    return *columns.back();
}

ColumnHeader& ListView::ColumnHeaderCollection::operator()(int index) const {
    return NumberedItem(owner_.columns_, index, "column", owner_.Name());
}

int ListView::ColumnHeaderCollection::Count() const {
    return static_cast<int>(owner_.columns_.size());
}

void ListView::ColumnHeaderCollection::Clear() {
    owner_.columns_.clear();
    owner_.NotifyChanged(Property::ColumnHeaders, 0);
}

ListItem& ListView::ListItemCollection::Add(const std::string& text, int smallIcon) {
    auto& items = owner_.items_;
    const int index = static_cast<int>(items.size()) + 1;
    items.push_back(std::unique_ptr<ListItem>(new ListItem(owner_, index, text, smallIcon)));
    // The row is indexed before the notification, so a handler calling FindItem already sees it.
    owner_.IndexRow(*items.back());
    owner_.NotifyChanged(Property::ListItemAdded, index);
    return *items.back();
}

ListItem& ListView::ListItemCollection::operator()(int index) const {
    return NumberedItem(owner_.items_, index, "row", owner_.Name());
}

int ListView::ListItemCollection::Count() const {
    return static_cast<int>(owner_.items_.size());
}

void ListView::ListItemCollection::Remove(int index) {
    // The lookup comes first, so a bad number fails as it does in operator() before anything is
    // changed.
    NumberedItem(owner_.items_, index, "row", owner_.Name());
    auto& items = owner_.items_;
    owner_.UnindexRow(*items[index - 1]);
    items.erase(items.begin() + (index - 1));
    // The following rows are renumbered so each index stays its position plus one: removing row 2
    // of 5 turns rows 3, 4 and 5 into 2, 3 and 4.
    for (std::size_t i = index - 1; i < items.size(); ++i) {
        items[i]->index_ = static_cast<int>(i) + 1;
    }
    owner_.NotifyChanged(Property::ListItemRemoved, index);
}

void ListView::ListItemCollection::Clear() {
    owner_.items_.clear();
    // The index is dropped rather than emptied, and the next FindItem rebuilds it.
    owner_.textIndex_.reset();
    owner_.NotifyChanged(Property::ListItemsCleared, 0);
}

// Matching ignores case by upper-casing both sides. Among the matches, the row with the lowest
// number wins, not the first in sort order. With rows "beta" (1), "Bar" (2) and "BAZ" (3), the
// prefix "ba" matches rows 2 and 3 and returns "Bar". No match gives null.
ListItem* ListView::FindItem(std::string_view prefix) const {
    if (!textIndex_) {
        textIndex_.emplace();
        for (const auto& item : items_) {
            IndexRow(*item);
        }
    }
    // The texts that begin with prefix sort together, from the first not below it.
    const std::string wanted = platform::ToUpperText(prefix);
    ListItem* first = nullptr;
    for (auto it = textIndex_->lower_bound(wanted);
         it != textIndex_->end() && it->first.starts_with(wanted); ++it) {
        if (first == nullptr || it->second->Index() < first->Index()) {
            first = it->second;
        }
    }
    return first;
}

void ListView::IndexRow(ListItem& item) const {
    // Before the first FindItem this does nothing. A multimap is used so that rows with the same
    // text each keep their own entry.
    if (textIndex_) {
        textIndex_->emplace(platform::ToUpperText(item.Text()), &item);
    }
}

void ListView::UnindexRow(const ListItem& item) const {
    if (!textIndex_) {
        return;
    }
    // Of the entries sharing this text, only the one pointing at this row is erased.
    auto [it, end] = textIndex_->equal_range(platform::ToUpperText(item.Text()));
    for (; it != end; ++it) {
        if (it->second == &item) {
            textIndex_->erase(it);
            return;
        }
    }
}

void ListView::SetCheckboxes(bool checkboxes) {
    Update(props_.checkboxes, checkboxes, Property::Checkboxes);
}

void ListView::SetHideColumnHeaders(bool hide) {
    Update(props_.hideColumnHeaders, hide, Property::HideColumnHeaders);
}

void ListView::SetSmallIconImages(const std::vector<ImageId>& images) {
    Update(props_.smallIconImages, images, Property::SmallIconImages);
}

void ListView::UserSetChecked(int index, bool checked) {
    ListItem& item = ListItems(index);
    // A user's change is ignored while the view is disabled or when the state is already the same.
    // OnItemCheck is raised after the new state is set.
    if (Enabled() && item.Checked() != checked) {
        item.SetChecked(checked);
        OnItemCheck.Raise(item);
    }
}

void ListView::Click() {
    RaiseIfEnabled(OnClick);
}

void ListView::CopyPropertiesFrom(const Control& source) {
    Control::CopyPropertiesFrom(source);
    props_ = static_cast<const ListView&>(source).props_;
}

}  // namespace forms
