#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;

namespace platform::db {
class DataControl;
}

namespace documents {

class PictureButton;

// The display options of the open register in the home page's frame (Frame1): the 42 column
// boxes in their five groups with the groups' hidden flags, the one-section switch, the header
// and identification choices with their custom texts, the spare columns' captions and the
// select-all pictures, every control bound to its field of the option row. The group rule,
// the caption-box rule and the custom-text rule follow every change, whether the user's, the
// code's or a loaded row's.
class DisplayOptionsArea : public QObject {
    Q_OBJECT
  public:
    DisplayOptionsArea(QFrame& frame, platform::db::DataControl& options);

    // The page's set-up, run at load and after a new file: caption boxes by their spare boxes,
    // colours, and both choice lists filled once however often it runs.
    void initOptionsPage();

    QCheckBox* columnBox(int column) const { return columnBoxes.at(column); }
    QCheckBox* flagBox(int group) const { return flags.at(group); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGroups(QFrame& frame);
    void buildIdentifications(QFrame& frame);
    void buildGeneral(QFrame& frame);
    void bindAll(platform::db::DataControl& options);
    void applyGroupRule(int group);
    void applyCaptionRule(int group);
    void applyCustomTextRules();
    void applyAllRules();
    void showIdentification();
    void selectAll(int group, PictureButton& picture);

    platform::db::DataControl& optionRow;
    QList<QCheckBox*> columnBoxes;    // by sheet column
    QList<QCheckBox*> flags;          // Check1, Check7 to Check10, by group
    QList<QLineEdit*> captionBoxes;   // Text3 to Text6, by group (none for the tree)
    QCheckBox* oneSectionBox;         // Check100
    QComboBox* headerBox;             // Combo1
    QLineEdit* headerTextBox;         // Text1
    QComboBox* identificationBox;     // Combo2
    QLineEdit* identificationTextBox; // Text2
    bool followingRules = false;
};

} // namespace documents
