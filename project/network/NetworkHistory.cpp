// The editor's history: every change is a step that can be applied either way, so undo and redo
// replay steps instead of keeping copies of the network.
#include <algorithm>

#include "NetworkEditor.h"

EditOutcome NetworkEditor::Record(Step step)
{
    Apply(step, true);
    const ElementId id = step.id;
    undo_.push_back(std::move(step));
    redo_.clear();
    TrimHistory();
    return EditOutcome{true, {}, id == NoElement ? RootBoard : id};
}

EditOutcome NetworkEditor::Undo()
{
    if (undo_.empty())
        return EditOutcome{false, "Отменять нечего.", NoElement};
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Apply(step, false);
    const ElementId id = step.id;
    redo_.push_back(std::move(step));
    return EditOutcome{true, {}, id == NoElement ? RootBoard : id};
}

EditOutcome NetworkEditor::Redo()
{
    if (redo_.empty())
        return EditOutcome{false, "Повторять нечего.", NoElement};
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Apply(step, true);
    const ElementId id = step.id;
    undo_.push_back(std::move(step));
    TrimHistory();
    return EditOutcome{true, {}, id == NoElement ? RootBoard : id};
}

void NetworkEditor::TrimHistory()
{
    // Only removed subtrees are kept in full; the newest step stays whatever its size.
    std::size_t held = 0;
    for (const Step& step : undo_)
        held += step.subtree.size() + 1;
    while (undo_.size() > 1 && (undo_.size() > UndoDepth || held > UndoElementBudget)) {
        held -= undo_.front().subtree.size() + 1;
        undo_.pop_front();
    }
}

void NetworkEditor::Apply(Step& step, bool forward)
{
    switch (step.kind) {
    case Step::Kind::Insert:
        forward ? InsertSubtree(step) : RemoveSubtree(step);
        break;
    case Step::Kind::Remove:
        forward ? RemoveSubtree(step) : InsertSubtree(step);
        break;
    case Step::Kind::Replace: {
        NetworkElement& e = *network_.Mutable(step.id);
        const NetworkElement& to = forward ? step.after : step.before;
        network_.Unindex(e);
        const bool calculated = !SameLine(e.line, to.line) || e.arcResistance != to.arcResistance;
        e.name = to.name;
        e.line = to.line;
        e.arcResistance = to.arcResistance;
        network_.Index(step.id, e);
        if (calculated)
            e.stamp = network_.nextStamp_++;
        break;
    }
    case Step::Kind::Move:
        Unplace(step.id);
        if (forward)
            PlaceAt(step.id, step.toParent, step.toPosition);
        else
            PlaceAt(step.id, step.parent, step.position);
        network_.Mutable(step.id)->stamp = network_.nextStamp_++;
        break;
    case Step::Kind::Source:
        network_.source_ = forward ? step.sourceAfter : step.sourceBefore;
        network_.sourceStamp_ = network_.nextStamp_++;
        break;
    }
}

void NetworkEditor::PlaceAt(ElementId id, ElementId parent, std::size_t position)
{
    auto& children = network_.Mutable(parent)->children;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(std::min(position, children.size())), id);
    network_.Mutable(id)->parent = parent;
}

std::size_t NetworkEditor::Unplace(ElementId id)
{
    auto& children = network_.Mutable(network_.Find(id)->parent)->children;
    const auto found = std::find(children.begin(), children.end(), id);
    const auto position = static_cast<std::size_t>(found - children.begin());
    children.erase(found);
    return position;
}

void NetworkEditor::InsertSubtree(Step& step)
{
    const ElementId top = step.subtree.front().first;
    for (auto& [id, element] : step.subtree) {
        auto [placed, inserted] = network_.elements_.emplace(id, std::move(element));
        placed->second.stamp = network_.nextStamp_++;
        network_.Index(id, placed->second);
    }
    // The network holds the elements now; undoing takes them back from it.
    step.subtree.clear();
    network_.Mutable(top)->parent = NoElement;   // PlaceAt sets it
    PlaceAt(top, step.parent, step.position);
}

void NetworkEditor::RemoveSubtree(Step& step)
{
    const ElementId top = step.id;
    step.parent = network_.Find(top)->parent;
    step.position = Unplace(top);
    step.subtree.clear();
    for (ElementId id : network_.Subtree(top)) {
        auto node = network_.elements_.extract(id);
        network_.Unindex(node.mapped());
        step.subtree.emplace_back(id, std::move(node.mapped()));
    }
}
