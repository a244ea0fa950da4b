/*
 * Keeps one library-wide pointer per dialog type and hands out the shared dialog or a private
 * substitute. The pointers own nothing and turn null by themselves when their dialog is destroyed,
 * so a caller tests them at each use and doesn't keep a copy.
 */
#include "framework/search/SearchDialogs.h"

#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"

#include <QPointer>

namespace {
// Each type T gets its own static pointer, created on first use and shared by that type's getter
// and setter.
template <class T>
QPointer<T>& reference()
{
    static QPointer<T> dialog;
    return dialog;
}
} // namespace

TF_PesquisaGlobal* F_PesquisaGlobal()
{
    return reference<TF_PesquisaGlobal>().data();
}

TF_PesquisaGlobal2* F_PesquisaGlobal2()
{
    return reference<TF_PesquisaGlobal2>().data();
}

TF_PesquisaGlobal5* F_PesquisaGlobal5()
{
    return reference<TF_PesquisaGlobal5>().data();
}

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report()
{
    return reference<TF_PesquisaGlobal5Report>().data();
}

void setF_PesquisaGlobal(TF_PesquisaGlobal* dialog)
{
    reference<TF_PesquisaGlobal>() = dialog;
}

void setF_PesquisaGlobal2(TF_PesquisaGlobal2* dialog)
{
    reference<TF_PesquisaGlobal2>() = dialog;
}

void setF_PesquisaGlobal5(TF_PesquisaGlobal5* dialog)
{
    reference<TF_PesquisaGlobal5>() = dialog;
}

void setF_PesquisaGlobal5Report(TF_PesquisaGlobal5Report* dialog)
{
    reference<TF_PesquisaGlobal5Report>() = dialog;
}

// proprio stays untouched when the shared dialog exists. Otherwise it owns the new one and must
// outlive the returned reference, yet be destroyed before dono, which as parent would delete the
// dialog too.
TF_PesquisaGlobal& PesquisaGlobal(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal>& proprio)
{
    if (TF_PesquisaGlobal* compartilhado = F_PesquisaGlobal())
        return *compartilhado;
    proprio = std::make_unique<TF_PesquisaGlobal>(dono);
    return *proprio;
}

TF_PesquisaGlobal2& PesquisaGlobal2(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal2>& proprio)
{
    if (TF_PesquisaGlobal2* compartilhado = F_PesquisaGlobal2())
        return *compartilhado;
    proprio = std::make_unique<TF_PesquisaGlobal2>(dono);
    return *proprio;
}
