/*
 * Keeps a drop-down list and a company query on the same row, in both directions. Carrega fills
 * the list in query order with CODIGO_EMPRESA as item data, and that number is the link: Posiciona
 * looks it up with findData, Segue hands it back to Locate. Carrega comes first, since Posiciona
 * and Segue rely on an open query and a filled list.
 */
#include "liquidation/SeletorEmpresas.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace SeletorEmpresas {

QHBoxLayout* CriaLinha(QComboBox*& local, QComboBox*& empresa, int larguraLista, int larguraRotulo)
{
    local = new QComboBox;
    local->setFixedWidth(larguraLista);
    empresa = new QComboBox;
    empresa->setFixedWidth(larguraLista);
    auto* rotuloLocal = new QLabel(u"&Local"_s);
    rotuloLocal->setBuddy(local);
    rotuloLocal->setFixedWidth(larguraRotulo);
    auto* rotuloEmpresa = new QLabel(u"&Empresa"_s);
    rotuloEmpresa->setBuddy(empresa);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotuloLocal);
    linha->addWidget(local);
    linha->addSpacing(12);
    linha->addWidget(rotuloEmpresa);
    linha->addWidget(empresa);
    return linha;
}

void Carrega(QComboBox* lista, Query* consulta)
{
    consulta->Close();
    consulta->Open();
    lista->clear();
    for (consulta->First(); !consulta->Eof(); consulta->Next())
        lista->addItem(consulta->FieldByName(u"RAZAO_SOCIAL"_s).AsString(), consulta->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger());
}

void Posiciona(QComboBox* lista, Query* consulta, qint64 codigo)
{
    if (consulta->Locate(u"CODIGO_EMPRESA"_s, codigo)) {
        lista->setCurrentIndex(lista->findData(codigo));
    } else if (!consulta->IsEmpty()) {
        // Index 0 is the row First lands on, because Carrega adds the items in row order.
        consulta->First();
        lista->setCurrentIndex(0);
    }
}

void Segue(QComboBox* lista, Query* consulta)
{
    consulta->Locate(u"CODIGO_EMPRESA"_s, lista->currentData().toLongLong());
}

// Active is tested first, so a closed query gives 0 before its field is read.
qint64 Escolhida(const Query* consulta)
{
    return consulta->Active() && !consulta->IsEmpty() ? consulta->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger() : 0;
}

} // namespace SeletorEmpresas
