// The remotable base: specified flags, ownership and the order in which a destroyed root frees its tree.
#include "WsTestSupport.h"

#include "webservices/TDataContext.h"
#include "webservices/WSCargas.h"
#include "webservices/WSIntegracaoRavex.h"

#include <gtest/gtest.h>

using namespace wstest;
namespace C = korva::ws::WSCargas;

namespace {

QStringList g_freed;
void recordFree(const TRemotable* o) { g_freed << QString::fromUtf8(o->wsInfo().name); }

struct Counters {
    int objects = TRemotable::liveCount();
    int dates = TXSDateTime::liveCount();
    int decimals = TXSDecimal::liveCount();
    bool back() const
    {
        return objects == TRemotable::liveCount() && dates == TXSDateTime::liveCount() &&
               decimals == TXSDecimal::liveCount();
    }
};

} // namespace

TEST(Contracts, SpecifiedFlagsFollowTheSetterNotTheValue)
{
    C::Protocolos4 p;
    EXPECT_FALSE(p.IsprotocoloIntegracaoCargaStored());
    EXPECT_EQ(p.protocoloIntegracaoCarga(), 0);
    p.SetprotocoloIntegracaoCarga(0);   // 0 set on purpose goes on the wire
    EXPECT_TRUE(p.IsprotocoloIntegracaoCargaStored());
    p.SetRastreamentoPedido(QString());
    EXPECT_TRUE(p.IsRastreamentoPedidoStored());
    p.SetDestinatario(nullptr);         // stored: written with the nil marker
    EXPECT_TRUE(p.IsDestinatarioStored());
    EXPECT_FALSE(p.IsRemetenteStored());
    // A plain field has no specified flag: it is always written.
    C::Booking2 b;
    EXPECT_TRUE(b.wsIsStored(b.wsPropIndex(QStringLiteral("Status"))));
}

TEST(Contracts, DestroyingARootFreesItsTreeArraysFirst)
{
    const Counters before;
    g_freed.clear();
    TRemotable::setDestroyObserver(recordFree);
    {
        auto* viagem = new C::Viagem2;
        auto* navio = new C::Navio2;
        viagem->SetNavio(navio);
        auto* porto = new C::Porto2;
        porto->SetEmpresa(new C::Empresa3);
        viagem->SetPortoAtracacao(porto);
        auto* schedule = new C::Schedule2;
        schedule->SetPortoAtracacao(new C::Porto2);
        schedule->SetTerminalAtracacao(new C::TerminalPorto2);
        viagem->SetSchedules({schedule, nullptr, new C::Schedule2});   // a nil entry is skipped
        viagem->SetTerminalAtracacao(new C::TerminalPorto2);
        EXPECT_EQ(TRemotable::liveCount() - before.objects, 9);
        delete viagem;
    }
    TRemotable::setDestroyObserver(nullptr);
    EXPECT_TRUE(before.back());
    // The schedules (and what they hold) go first, then Navio, PortoAtracacao, TerminalAtracacao.
    EXPECT_EQ(g_freed, QStringList({"Viagem2", "Schedule2", "Porto2", "TerminalPorto2", "Schedule2", "Navio2", "Porto2",
                                    "Empresa3", "TerminalPorto2"}));
}

TEST(Contracts, DestroyingFreesDecimalsAndDatesPlainOrOptional)
{
    const Counters before;
    {
        namespace R = korva::ws::WSIntegracaoRavex;
        R::Viagem v;
        v.SetEstimativaInicio(new TXSDateTime(QDateTime(QDate(2024, 5, 2), QTime(8, 0))));
        v.SetPeso(new TXSDecimal(QStringLiteral("1250.375")));
        auto* entrega = new R::Entrega;
        auto* nota = new R::NotaFiscal;
        auto* item = new R::Item;
        item->SetQuantidade(new TXSDecimal(QStringLiteral("3")));
        nota->SetItens({item});
        entrega->SetNotasFiscais({nota});
        v.SetEntregas({entrega});
    }
    EXPECT_TRUE(before.back());
}

TEST(Contracts, AReplacedObjectStaysTheCallersToFree)
{
    const Counters before;
    auto* old = new C::Pessoa2;
    {
        C::Protocolos4 p;
        p.SetDestinatario(old);
        p.SetDestinatario(new C::Pessoa2);
    }
    EXPECT_EQ(TRemotable::liveCount(), before.objects + 1);
    delete old;
    EXPECT_TRUE(before.back());
}

TEST(Contracts, ADataContextFreesWhatNoHolderTook)
{
    const Counters before;
    C::Carga4* held = nullptr;
    {
        TDataContext context;
        auto* page = new C::PaginacaoOfValePedagioVQbIXuKl2;
        new C::Carga4;                           // nobody takes it
        held = new C::Carga4;
        auto* result = new C::RetornoOfCargaVQbIXuKl2;
        result->SetObjeto(held);                 // the result holds it now
        page->SetItens({new C::ValePedagio2});
        EXPECT_EQ(context.size(), 3);            // page, the loose load and the result
        delete page;                             // freed early: leaves the context
        EXPECT_EQ(context.size(), 2);
    }
    EXPECT_TRUE(before.back());
}
