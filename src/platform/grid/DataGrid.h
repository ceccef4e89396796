#pragma once

#include "platform/grid/CellText.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTheme.h"
#include "platform/window/FocusGuard.h"

#include <QFrame>
#include <QMap>
#include <QModelIndex>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QKeyEvent;
class QItemSelectionModel;
class QLabel;
class QHBoxLayout;

namespace platform::grid {

class GridModel;
class SectionView;

// The data grid of the windows: a caption bar over one or more sections (column groups side
// by side that scroll together and share the current row), each with column headings, rows
// and footers. It shows any table model whose header names the fields; over a RecordModel
// (a DataControlModel) it follows the model's current record and has it write the row the user
// leaves, after the rowUpdate notification.
//
// Columns are numbered as given to setColumns(), in every section; what varies by section
// (visibility, width, lock, merging, colours, footer) takes the section, 0 by default.
class DataGrid : public QFrame, public platform::FocusTarget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor captionBackColor READ captionBackColor WRITE setCaptionBackColor)
    Q_PROPERTY(QColor captionForeColor READ captionForeColor WRITE setCaptionForeColor)
    Q_PROPERTY(bool captionBold READ captionBold WRITE setCaptionBold)
    Q_PROPERTY(QColor headBackColor READ headBackColor WRITE setHeadBackColor)
    Q_PROPERTY(QColor headForeColor READ headForeColor WRITE setHeadForeColor)
    Q_PROPERTY(QColor footerBackColor READ footerBackColor WRITE setFooterBackColor)
    Q_PROPERTY(QColor footerForeColor READ footerForeColor WRITE setFooterForeColor)
    Q_PROPERTY(QColor evenRowBackColor READ evenRowBackColor WRITE setEvenRowBackColor)
    Q_PROPERTY(QColor oddRowBackColor READ oddRowBackColor WRITE setOddRowBackColor)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor highlightBackColor READ highlightBackColor WRITE setHighlightBackColor)
    Q_PROPERTY(QColor highlightForeColor READ highlightForeColor WRITE setHighlightForeColor)
    Q_PROPERTY(QColor deadAreaBackColor READ deadAreaBackColor WRITE setDeadAreaBackColor)
    Q_PROPERTY(QColor gridLineColor READ gridLineColor WRITE setGridLineColor)
    Q_PROPERTY(bool alternatingRowStyle READ alternatingRowStyle WRITE setAlternatingRowStyle)
    Q_PROPERTY(bool cellTips READ cellTips WRITE setCellTips)
    Q_PROPERTY(bool allowAddNew READ allowAddNew WRITE setAllowAddNew)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool columnFooters READ columnFooters WRITE setColumnFooters)
    Q_PROPERTY(bool recordSelectors READ recordSelectors WRITE setRecordSelectors)
    Q_PROPERTY(int headingLines READ headingLines WRITE setHeadingLines)
    Q_PROPERTY(bool fetchRowStyle READ fetchRowStyle WRITE setFetchRowStyle)

  public:
    // Called for each cell about to be painted, with the style the grid would use.
    using RowStyleHandler = std::function<void(int section, int row, int column, CellStyle& style)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Data. The grid does not own the model; a DataControlModel made with the grid as its
    // parent goes with the grid.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;

    // Columns
    void setColumns(std::vector<GridColumn> columns);
    int columnCount() const;
    const GridColumn& column(int index) const;
    // The headings of columns, by column, in every section, each section's headings drawn again
    // once; false, changing nothing, when a column is not the grid's.
    bool setColumnCaptions(const QMap<int, QString>& captions);

    // Sections: the grid starts with one, captionless, of weight 1. A section of an exact width
    // is that wide; each other shown section is exactly its weight's share of the width left
    // (the pixels left over by rounding go to the sections in turn), however narrow that makes
    // it. The setters return false, changing nothing, when the grid has no such section.
    int sectionCount() const { return int(sections.size()); }
    bool hasSection(int section) const { return section >= 0 && section < sectionCount(); }
    int addSection(const QString& caption, int weight);
    QString sectionCaption(int section) const;
    bool setSectionCaption(int section, const QString& caption);
    int sectionWeight(int section) const;
    bool setSectionWeight(int section, int weight); // a proportional section from then on
    // The section's width in pixels from then on, whatever the grid's width; 0 hides it. Its
    // weight reads as that width.
    bool setSectionExactWidth(int section, int pixels);
    bool isSectionExact(int section) const;
    // A section barred from the focus shows its rows, but its cells cannot be entered: clicks on
    // them do nothing and its editors do not open.
    bool isSectionFocusAllowed(int section) const;
    bool setSectionFocusAllowed(int section, bool allowed);
    // How far a section's columns are scrolled sideways, in pixels; 0 for a missing section.
    int sectionScrollOffset(int section) const;
    bool setSectionScrollOffset(int section, int pixels);

    // A column as shown in one section. The setters return false, changing nothing, when the
    // grid has no such column or section (a theme skips what a grid lacks).
    bool isColumnVisible(int column, int section = 0) const;
    bool setColumnVisible(int column, bool visible, int section = 0);
    int columnWidth(int column, int section = 0) const;
    // Never narrower than the column's widest value (GridColumn::holds) in the grid's font, nor
    // than the widest figure the column shows; the user's own resizing may make it so.
    bool setColumnWidth(int column, int pixels, int section = 0);
    // A width the user gave the column (by dragging it here or in a grid kept in step with this
    // one, or kept from an earlier session): taken as it is, narrower than the widest value too;
    // layouts leave it, and the figures the column shows do not widen it.
    bool isColumnWidthChosen(int column, int section = 0) const;
    bool setChosenColumnWidth(int column, int pixels, int section = 0);
    // The least width that shows the column's widest value and each word of its heading whole.
    int snugWidth(int column) const;
    // Each column that holds numbers (GridColumn::holds) takes its snug width in every section,
    // or the width of the widest figure it shows where that is wider, instead of the width it was
    // given. Whether or not this is asked, every grid fits its figures: a column whose rows,
    // heading or footer come to show a wider figure widens to it (figuresWidened), a width the
    // user chose aside.
    void fitNumberColumns();
    // The cells read and measured for their figures since the grid was made: what fitting has
    // cost, which grows by the rows a change brought, not by the rows the grid holds.
    qint64 figureCellsMeasured() const { return measuredFigureCells; }
    // The width that shows the widest figure the column's cells, heading and footers show whole
    // in the grid's font; 0 for a column that shows none (GridModel::showsFigures).
    int figureWidth(int column) const;
    // The width the column takes where the grid has room: its snug width, its figures' and, for
    // typed figures, a three-decimal thousand's.
    int wantedWidth(int column) const;
    bool isColumnLocked(int column, int section = 0) const;
    bool setColumnLocked(int column, bool locked, int section = 0);
    bool isColumnMerged(int column, int section = 0) const;
    bool setColumnMerged(int column, bool merged, int section = 0);
    QColor columnBackColor(int column, int section = 0) const;
    bool setColumnBackColor(int column, const QColor& color, int section = 0);
    // A section's heading text colour, over the grid's; invalid: the grid's.
    QColor sectionHeadForeColor(int section) const;
    bool setSectionHeadForeColor(int section, const QColor& color);
    QColor columnHeadingBackColor(int column, int section = 0) const;
    bool setColumnHeadingBackColor(int column, const QColor& color, int section = 0);
    QString columnFooterText(int column, int section = 0) const;
    bool setColumnFooterText(int column, const QString& text, int section = 0);

    // Look
    QString caption() const { return captionText; }
    void setCaption(const QString& caption);
    const GridTheme& theme() const { return look; }
    void setTheme(const GridTheme& theme);
    QColor captionBackColor() const { return look.captionBackColor; }
    void setCaptionBackColor(const QColor& c) { changeTheme(&GridTheme::captionBackColor, c); }
    QColor captionForeColor() const { return look.captionForeColor; }
    void setCaptionForeColor(const QColor& c) { changeTheme(&GridTheme::captionForeColor, c); }
    bool captionBold() const { return look.captionBold; }
    void setCaptionBold(bool bold) { changeTheme(&GridTheme::captionBold, bold); }
    // The caption bar's family, size and italic (its bold is captionBold) and its alignment.
    QFont captionFont() const;
    void setCaptionFont(const QFont& font);
    void setCaptionAlignment(Qt::Alignment alignment);
    // The column headings' font; the grid's own until one is set.
    QFont headingFont() const { return headingFontSet.value_or(font()); }
    void setHeadingFont(const QFont& font);
    QColor headBackColor() const { return look.headBackColor; }
    void setHeadBackColor(const QColor& c) { changeTheme(&GridTheme::headBackColor, c); }
    QColor headForeColor() const { return look.headForeColor; }
    void setHeadForeColor(const QColor& c) { changeTheme(&GridTheme::headForeColor, c); }
    QColor footerBackColor() const { return look.footerBackColor; }
    void setFooterBackColor(const QColor& c) { changeTheme(&GridTheme::footerBackColor, c); }
    QColor footerForeColor() const { return look.footerForeColor; }
    void setFooterForeColor(const QColor& c) { changeTheme(&GridTheme::footerForeColor, c); }
    QColor evenRowBackColor() const { return look.evenRowBackColor; }
    void setEvenRowBackColor(const QColor& c) { changeTheme(&GridTheme::evenRowBackColor, c); }
    QColor oddRowBackColor() const { return look.oddRowBackColor; }
    void setOddRowBackColor(const QColor& c) { changeTheme(&GridTheme::oddRowBackColor, c); }
    QColor foreColor() const { return look.foreColor; }
    void setForeColor(const QColor& c) { changeTheme(&GridTheme::foreColor, c); }
    QColor highlightBackColor() const { return look.highlightBackColor; }
    void setHighlightBackColor(const QColor& c) { changeTheme(&GridTheme::highlightBackColor, c); }
    QColor highlightForeColor() const { return look.highlightForeColor; }
    void setHighlightForeColor(const QColor& c) { changeTheme(&GridTheme::highlightForeColor, c); }
    QColor deadAreaBackColor() const { return look.deadAreaBackColor; }
    void setDeadAreaBackColor(const QColor& c) { changeTheme(&GridTheme::deadAreaBackColor, c); }
    QColor gridLineColor() const { return look.gridLineColor; }
    void setGridLineColor(const QColor& c) { changeTheme(&GridTheme::gridLineColor, c); }
    bool alternatingRowStyle() const { return look.alternatingRows; }
    void setAlternatingRowStyle(bool on) { changeTheme(&GridTheme::alternatingRows, on); }
    bool cellTips() const { return look.cellTips; }
    void setCellTips(bool on) { changeTheme(&GridTheme::cellTips, on); }
    // The current row's colours as painted: the highlight, shaded where it would not stand apart
    // from the rows' colours, and the highlight text colour where it reads on that, otherwise the
    // rows' text colour (GridTheme::currentRowBackColor and currentRowForeColor).
    QColor currentRowBackColor() const { return currentRowBack; }
    QColor currentRowForeColor() const { return currentRowText; }
    void setRowStyleHandler(RowStyleHandler handler);
    const RowStyleHandler& rowStyleHandler() const { return rowStyle; }
    // Whether painting asks the row-style handler; on by default. A window that styles its rows
    // only once it is active switches it off until then.
    bool fetchRowStyle() const { return fetchingRowStyle; }
    void setFetchRowStyle(bool on);
    MarqueeStyle marqueeStyle() const { return marquee; }
    void setMarqueeStyle(MarqueeStyle style);

    // Behaviour
    bool allowAddNew() const;
    void setAllowAddNew(bool allow); // the new-row line under the last row
    bool isReadOnly() const { return readOnly; }
    void setReadOnly(bool readOnly);
    bool columnFooters() const { return footers; }
    void setColumnFooters(bool shown);
    bool recordSelectors() const { return selectors; }
    void setRecordSelectors(bool shown);
    // Tab and Shift+Tab, in an open cell editor (which commits its edit first) as outside one,
    // move the current cell to the next or previous shown cell, across sections, from a row's
    // last cell to the next row's first (the new-row line included) and back, and stop at the
    // grid's first and last cell: in every grid, so that a row typed value by value with Tab
    // never runs out of the grid into the boxes around it. Ctrl+Tab and Ctrl+Shift+Tab leave the
    // grid, all its sections, for the window's next or previous box the user types into, in
    // reading order: never for a button or a check box, which the next space typed would press
    // or tick. Without such a box Ctrl+Tab goes on in the window's Tab order. Enter in an open
    // editor commits it and stays on its cell.
    int headingLines() const { return headingLineCount; }
    void setHeadingLines(int lines); // the height of the column headings, in lines of text
    // The height of every row, in pixels: one line of text until set.
    int rowHeight() const;
    void setRowHeight(int pixels);

    // The current cell. While rowUpdate runs, the current row is the row being written.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    bool isAddNewRow(int row) const;
    int rowCount() const;                 // rows of data, without the new-row line
    QVariant cellValue(int column) const; // of the current row, as stored
    QVariant cellValue(int row, int column) const;
    QString cellText(int column) const; // of the current row, as shown
    QString cellText(int row, int column) const;
    // Writes into the current row as the user would (text is read by the column's format);
    // in the new-row line it starts a row.
    void setCellValue(int column, const QVariant& value);
    // Writes the current row if the grid edited it: rowUpdate first, then the model's write.
    bool commitRow();
    void refresh(); // paints again
    // Gives the keyboard focus to the rows of the section showing the current cell (the first
    // section taking the focus when that one does not), where keys reach the cells. Focus inside
    // the grid already, an open cell editor's included, stays where it is.
    void focusRows();
    void takeFocus() override { focusRows(); }

    // Geometry, in the grid's own coordinates
    QRect columnGeometry(int column, int section = -1) const; // heading top to rows bottom
    int columnRoom(int section = 0) const; // the width a section shows its columns in
    // What a section takes of the grid's width besides its columns: its record selectors and,
    // in the rightmost section shown, the rows' scroll bar while it shows.
    int sectionFrame(int section) const;
    // The width the section's caption needs to show whole; 0 where the grid shows no captions.
    int sectionCaptionWidth(int section) const;
    QRect cellRect(int row, int column, int section = -1) const;
    int sectionAt(const QPoint& pos) const;
    int columnAt(const QPoint& pos) const;
    int rowAt(const QPoint& pos) const;
    // What the cell, heading or footer at a point shows: its text (a number too wide for it in
    // a smaller font), or the mark ("###", "#") for a number too wide even so.
    QString shownTextAt(const QPoint& pos) const;
    // The whole text of the cell, heading or footer at a point where it shows a number smaller
    // or as the mark, or where it cuts its text and cell tips are on; empty otherwise.
    QString cellTipAt(const QPoint& pos) const;

    // Gives every section the grid's columns, once, and the sections in view the rows. Sections
    // are built without either and get them when one first shows or is first reached
    // (SectionView's parts call this), so a grid its window does not show yet costs no
    // attachment.
    void attachSections();
    bool hasAttachedSections() const { return sectionsAttached; }
    // The rows to one section, in view or not (it gives them up once out of view).
    void attachSection(int section);
    // The rows to every section that can be seen; those that cannot give them up soon after.
    void attachSectionsInView();

  signals:
    // Before the grid writes a row it edited; the handler may change the row's values with
    // setCellValue, and the row is written whatever it does.
    void rowUpdate(int row);
    // The user's edit of a cell of the current row has reached the row (an editor committed, a
    // check box toggled), before the row is written; the handler may change the row's values
    // with setCellValue, which raises no further notification.
    void afterColumnEdit(int column);
    void cellChanged(int previousRow, int previousColumn); // the current cell moved
    void headerClicked(int column);
    void columnButtonClicked(int column);
    void addNew(); // the user started a row in the new-row line; it is the current row
    void columnResized(int column);
    // Columns widened to show a wider figure that came.
    void figuresWidened();
    void columnWidthChosen(int column, int section); // the user dragged its heading's edge
    void columnGeometryChanged();                    // a column moved, was resized or scrolled
    void rowsScrollBarToggled(); // the rows' scroll bar came or went, taking or giving width
    // A key pressed in a section's rows (not in an open cell editor).
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void mousePressed();  // a mouse button went down on a section's rows
    void mouseReleased(); // a mouse button went up on a section's rows
    void doubleClicked(); // on a section's rows, before the editor it may open
    // The user is about to edit a cell of the current row: a handler may still lock its
    // column, which then keeps the editor from opening.
    void editStarting(int column);
    void focusLeft(); // the input focus went from the grid to a control outside it

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void showCaption();
    void nameFieldsByCaption();
    template <typename T> void changeTheme(T GridTheme::*field, const T& value)
    {
        look.*field = value;
        applyTheme();
    }
    template <typename T>
    bool changeSectionColumn(int section, int column, T SectionColumn::*field, const T& value)
    {
        if (!sectionColumn(section, column))
            return false;
        sections[section].columns[column].*field = value;
        applySection(section);
        return true;
    }
    // The column's setting in the section; the type's empty value when either is absent.
    template <typename T>
    T sectionColumnValue(int section, int column, T SectionColumn::*field) const
    {
        const SectionColumn* shown = sectionColumn(section, column);
        return shown ? shown->*field : T{};
    }
    const SectionColumn* sectionColumn(int section, int column) const;
    SectionView* addSectionView(int section);
    void applyTheme();
    void applySection(int section);
    void applyAllSections();
    void layoutSections();
    bool isBarredRows(const QObject* watched) const;
    bool tabKey(const QObject* watched, const QKeyEvent& key);
    void walkCells(const QObject* table, bool forward);
    bool goToNextBox(bool forward);
    void leaveByTabOrder(bool forward);
    void currentCellMoved(const QModelIndex& current, const QModelIndex& previous);
    void followRecord(int row);
    void scrollToCurrentCell();
    void prepareWrite();
    void takeFocusToMend(const QString& field);
    void restoreCurrentRow();
    void syncVerticalScroll(int value);
    void alignSections();
    void repaintRows();
    int firstShownColumn() const;
    int sectionShowing(int column) const;
    QModelIndex indexAt(const QPoint& pos, int* section = nullptr) const;
    FittedText fittedTextAt(const QPoint& pos) const;
    void storeUserWidth(int section, int column, int width);
    void widenToHoldValues();
    void watchFigures();
    void forgetFigures();
    void widenToFigures();
    // Only these columns: a heading or footer written measures its own column, not the grid's.
    void widenToFigures(int firstColumn, int lastColumn);
    int widestFigureIn(int column, const std::vector<int>& rows) const;
    void measureFigures(int firstRow, int lastRow);
    void measureFigures(const std::vector<int>& rows);
    int columnFloor(int column) const;
    void cellEdited(int column);
    bool isSectionInView(int section) const;
    bool needsRows(int section) const;
    void detachSectionsOutOfView();
    void watchAncestors();

    GridModel* gridModel;
    QAbstractItemModel* headings; // the columns without the rows, for sections out of view
    QItemSelectionModel* selection;
    QLabel* captionBar;
    QHBoxLayout* sectionLayout;
    std::vector<GridSection> sections;
    std::vector<SectionView*> views;
    QMetaObject::Connection focusWatch; // the application's focus, cut before the sections go
    GridTheme look;
    QColor currentRowBack;
    QColor currentRowText;
    RowStyleHandler rowStyle;
    QString captionText;
    std::optional<QFont> headingFontSet;
    bool readOnly = false;
    bool fetchingRowStyle = true;
    MarqueeStyle marquee = MarqueeStyle::SolidCellBorder;
    bool notifyingEdit = false;
    bool footers = false;
    bool selectors = true;
    int headingLineCount = 1;
    int chosenRowHeight = 0;   // 0: one line of the rows' font
    int writingRow = -1;       // the row rowUpdate is about
    bool following = false;    // the view follows the model's current record
    bool movingRecord = false; // the model follows the view
    bool applyingState = false;
    int topRow = 0; // the first row every section shows
    bool scrollingRows = false;
    bool scrollPending = false; // a scroll to the current cell waits for the event loop
    bool aligningSections = false;
    bool sectionsAttached = false;
    bool detachPending = false;
    int scrollBarSection = 0;     // the one section showing a vertical scroll bar
    bool changingModels = false;  // a section's table takes a model: its events wait
    bool changingColumns = false; // the model takes new columns
    // Each column's widest figure of its rows, in pixels; -1 until measured.
    mutable std::vector<int> rowFigureWidths;
    mutable qint64 measuredFigureCells = 0;
};

} // namespace platform::grid
