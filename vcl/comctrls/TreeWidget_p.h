#pragma once
// The QTreeWidget behind a tree view, and its item delegate: they route the user's expansions,
// collapses and label edits through the tree view's checks, and its custom drawing.
#include <QStyledItemDelegate>
#include <QTreeWidget>

class TCustomTreeView;

namespace mox::comctrls {

class TreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    TreeWidget(TCustomTreeView* View, QWidget* Parent);
    void Detach() { view_ = nullptr; }
    // Closes the label editor, keeping or dropping what was typed.
    void EndEdit(bool Cancel);
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;

private:
    // The item whose expand mark is at the point, or null.
    QTreeWidgetItem* ButtonAt(const QPoint& Pos) const;
    void Toggle(QTreeWidgetItem* Item);
    template <class F> void Guarded(F&& Step);

    TCustomTreeView* view_;
};

class TreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TreeItemDelegate(TCustomTreeView* View, QObject* Parent);
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

private:
    TCustomTreeView* view_;
};

} // namespace mox::comctrls
