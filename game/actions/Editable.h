#pragma once
// Internal to the actions. Rows are owned by the config tables and handed out read-only; their
// state lives in the save. An action, having checked its Query, takes the row it acts on as
// changeable here — the one place the read-only view is set aside.
namespace game::actions {

template <class Row>
Row& Editable(const Row& row) {
    return const_cast<Row&>(row);
}

}  // namespace game::actions
