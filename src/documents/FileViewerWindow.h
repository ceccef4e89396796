#pragma once

#include "documents/DocumentToolWindows.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataControl;
class DataNavigator;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace documents {

class FilePreview;

// The file viewer (visualole): the register's entries that keep an address in `local`; for the
// current one it opens a web address in the browser, previews a picture or a text in the
// window or hands any other file to the desktop's application, and tells when a file was
// created.
class FileViewerWindow : public QWidget {
    Q_OBJECT
  public:
    FileViewerWindow(shell::Suite& suite, const RegisterSheetState& sheet,
                     QWidget* parent = nullptr);

    void onViewClicked();
    void onInfoClicked();
    void onNormalSizeClicked();
    // Tells when the file was created, or that no file is loaded when the entry has no address.
    void ShowFileInfo(const QString& filespec);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildStrip(const QColor& stripColour);
    void buildList();
    void followEntry();
    void enableActions(bool enabled);
    void refuseMissingFile();
    void openFile(const QString& path);
    void showPreviewAt(int topTwips);
    QString address() const;

    shell::Suite& suite;
    QFrame* strip;                          // Picture2
    platform::db::DataNavigator* navigator; // Data1
    platform::db::DataControl* entries;     // Data1's control
    QLineEdit* addressBox;                  // Text1
    QPushButton* viewButton;                // Command1
    QPushButton* infoButton;                // Command10
    QPushButton* normalSizeButton;          // Command2
    platform::grid::DataGrid* list;         // TDBGrid4
    FilePreview* preview;                   // OLE1
    qint64 followedEntry = -1;
};

} // namespace documents
