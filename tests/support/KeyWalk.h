#pragma once

#include <QStringList>

class QWidget;

// A user without a pointer in one window: Tab, and Ctrl+Tab where a control keeps Tab for
// itself, sent one key at a time to the focused control, round the window and back.

// What keys alone leave out of `root` (a window, or a part of one that Tab keeps to, such as a
// page of a window of pages) as it shows, each line led by `name`: an enabled control that Tab
// never reaches and that no Alt letter, key of its own (platform::runByKey) or menu item of the
// same caption runs (buttons take no focus), a control that neither Tab nor Ctrl+Tab leaves,
// and a letter that two visible commands share (buttons, toolbar buttons, menu titles, tabs,
// frames and labelled boxes together, on each page of a window of pages in its turn, and the
// items of each menu apart). Its window must be the active one.
QStringList keyWalkFaults(QWidget& root, const QString& name);

// Presses Tab, or Ctrl+Tab where Tab leaves the focus where it is, until `target` has the focus,
// at most `keys` times; true when it has.
bool tabTo(const QWidget* target, int keys = 100);

// What Alt with a letter reaches in `window`: its buttons (a toolbar's included), its menu
// titles, its tabs, its frames and the boxes named by a caption, as far as they are shown.
QStringList commandCaptions(const QWidget& window);

// "name: Alt+E: &Editar, &Exibir" for each letter that two of `captions` share.
QStringList sharedLetters(const QString& name, const QStringList& captions);

// The toolbars of `window` as a desktop's: no button of theirs takes the keyboard focus, so that
// no space typed after a Tab presses one, and each command a toolbar shows is run by keys too: by
// an Alt letter of its own, or by a menu item of the window (the same command, or an item whose
// caption holds the button's). Faults for a button that takes the focus; the captions of the
// commands neither runs go into `withoutMenuItem`, each led by `name` and the toolbar's name.
QStringList toolbarFaults(const QWidget& window, const QString& name, QStringList& withoutMenuItem);
