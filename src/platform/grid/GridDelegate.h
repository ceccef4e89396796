#pragma once

#include "platform/grid/CellText.h"
#include "platform/grid/GridTheme.h"

#include <QPointer>
#include <QStyledItemDelegate>

class QKeyEvent;

namespace platform::grid {

class DataGrid;

// The cell button's width, at the right of the current row's cell, beside its text.
inline constexpr int cellButtonWidth = 16;

// Paints and edits the cells of one section of a grid: row and column colours, the current
// row's highlight, merged runs of equal cells, check boxes, cell buttons, value-list
// drop-downs, and tips for cut text.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridDelegate(DataGrid* grid, int section, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    // Puts the open cell editor's text into the model and closes the editor.
    void commitOpenEditor();
    QWidget* editor() const { return openEditor.data(); }
    // While set, an editor the view opens starts empty: the key typed into a cell that is not
    // being edited replaces its text, as in a spreadsheet, and the arrows leave it.
    void setOpeningByKey(bool byKey) { openingByKey = byKey; }
    // The open editor keeps the cell's text whole, with the cursor at its end (F2, a double-click).
    void placeCursorAtEnd();

    // The cell's text as it fits the cell: whole, cut, or a number shown smaller or as "###".
    FittedText fitOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  signals:
    void buttonClicked(int column);
    void edited(int column);       // the user's entry reached the model
    void editStarting(int column); // an editor is asked for, before the cell is found editable
    void dropDownClicked(const QModelIndex& index);

  private:
    struct Merge {
        bool withAbove = false;
        bool withBelow = false;
        int runStart = 0;
        bool showsText = true; // the first row of the run, or the first row shown
    };
    Merge mergeOf(const QModelIndex& index, const QStyleOptionViewItem& option) const;
    CellStyle styleOf(const QModelIndex& index, const Merge& merge) const;
    FittedText fitIn(const QModelIndex& index, int width, const QFont& font) const;
    bool canEdit(const QModelIndex& index) const;
    bool leavesEditor(const QKeyEvent& key, const QWidget& editor) const;
    bool hasButton(const QModelIndex& index) const;
    QRect buttonRect(const QRect& cell) const;
    QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    void paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;

    DataGrid* grid;
    int section;
    mutable QPointer<QWidget> openEditor;
    mutable bool committing = false; // the editor's text is on its way to the model
    bool openingByKey = false;
    mutable bool openedByKey = false; // the open editor's text replaced the cell's
};

} // namespace platform::grid
