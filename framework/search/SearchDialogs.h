// The library-wide references to the shared search dialogs, set at load. Null before load, and for
// the first three after LibExit.
#pragma once

#include <memory>

class QWidget;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

TF_PesquisaGlobal* F_PesquisaGlobal();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_PesquisaGlobal5* F_PesquisaGlobal5();
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();

/// Store the references; the caller keeps ownership. A dialog destroyed elsewhere reads back as null.
void setF_PesquisaGlobal(TF_PesquisaGlobal* dialog);
void setF_PesquisaGlobal2(TF_PesquisaGlobal2* dialog);
void setF_PesquisaGlobal5(TF_PesquisaGlobal5* dialog);
void setF_PesquisaGlobal5Report(TF_PesquisaGlobal5Report* dialog);

/// The shared search dialog, or, while the host made none, one owned by proprio (parented to dono)
/// for the caller's use.
TF_PesquisaGlobal& PesquisaGlobal(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal>& proprio);
TF_PesquisaGlobal2& PesquisaGlobal2(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal2>& proprio);
