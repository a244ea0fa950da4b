// Switching the controls of a window between editable and read-only, and laying out tool-bar buttons.
//
// The routines name the form designer's control classes; here those are:
//   TEdit                          QLineEdit that is not a CustomEdit (its subclasses count as TEdit in
//                                  the "is a" tests, and only QLineEdit itself in HabilitaEdicao)
//   TDBEdit                        DBEdit
//   other TCustomEdit              CustomEdit (DateEdit, CurrencyEdit, DBDateEdit ...), QPlainTextEdit,
//                                  QTextEdit, QAbstractSpinBox
//   TMemo / TDBMemo, TcxDBMemo     QPlainTextEdit / DBMemo
//   TcxDateEdit                    DateEdit
//   TcxDBDateEdit, TDBDateEdit     DBDateEdit
//   TcxDBCalcEdit                  DBCalcEdit (an editor-suite control: not a TCustomEdit)
//   TDBLookupComboBox              DBLookupComboBox
//   TDBComboBox                    DBComboBox
//   TButton                        QPushButton
//   TSpeedButton                   SpeedButton
//   TCustomRadioGroup, TcxRadioGroup   RadioGroup
//   TcxDBRadioGroup                DBRadioGroup
//   TCheckBox, TDBCheckBox, TcxDBCheckBox   QCheckBox, DBCheckBox
//   TcxGrid, TDBGrid               DBGrid
// A container is any widget with child widgets except the compound controls (edits, combo boxes,
// spin boxes, scroll areas other than QScrollArea, tab bars, buttons, radio groups, grids), whose
// children are their own inner parts.
#pragma once

class QWidget;

/// Walks the controls of container recursively: edits (plain and data-aware) become read-only or
/// writable and stay enabled; other edits, buttons, radio groups, check boxes, date edits, lookup
/// combo boxes and grids are enabled or disabled; anything else is left alone.
void HabilitaControles(QWidget* container, bool habilitar);
/// Walks the controls of container (a child with more than one control is walked instead of being
/// handled): edits, date, number and combo edits go to HabilitaEdicao; buttons, plain radio groups and
/// check boxes are enabled or disabled; a data-aware radio group becomes read-only or writable.
void HabilitaEdicaoContainer(QWidget* container, bool habilitar);
/// Acts only on a control whose class is exactly one of the edit classes above (not a subclass):
/// editable: enabled, writable, tab stop, white; read-only: read-only, no tab stop (memos keep
/// theirs), the menu colour, enabled state untouched.
void HabilitaEdicao(QWidget* control, bool editavel);
void HabilitaEdicaoControle(QWidget* control, bool editavel);
/// Places the controls of bar left to right by Tag (SpeedButton::Tag, else the "Tag" property, else
/// 0): for tag 0, 1, ... up to the number of controls minus one, the first control carrying it is
/// moved to the running left position when visible, and the position grows by its width.
void OrdenaBotoesBarra(QWidget* bar);
/// The background of edits made read-only.
inline constexpr unsigned kMenuColor = 0xF0F0F0;
/// The backgrounds the windows give an edit by hand: the window colour and the button-face colour.
inline constexpr unsigned kWindowColor = 0xFFFFFF;
inline constexpr unsigned kBtnFaceColor = 0xF0F0F0;
/// The background (Base role, every colour group) of an edit, as RGB.
void DefineCorFundo(QWidget* control, unsigned rgb);
/// The window colour while the control is enabled, the button-face colour while it is not.
void CorPorHabilitacao(QWidget* control);
