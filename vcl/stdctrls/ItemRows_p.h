#pragma once
// The rows of the widget behind a list or combo box, as the item messages change them.
#include <QString>

namespace mox::stdctrls {

class ItemRows {
public:
    virtual void InsertRow(int Index, const QString& S) = 0;
    virtual void RemoveRow(int Index) = 0;
    virtual void ClearRows() = 0;

protected:
    ~ItemRows() = default;
};

} // namespace mox::stdctrls
