// Settling documents and claim meetings on a company copy: what receiving does from the current
// bill, a receipt and its cancellation on the user's own marks only, issuing and cancelling an
// issue, the meeting group and receiving a meeting's document, typed numbers kept as values; and
// the window's commands with their dialogs answered.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DocumentosTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/treasury/CobroPagoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using D = DocumentosTesoreria;
using pruebas::FilasTexto;

TEST(DocumentosTesoreria, QueRecibir) {
    struct Caso {
        const char *recibe, *recibido, *observaciones, *adelantado;
        D::Recepcion paso;
    } casos[] = {
        {"No", "No", "", "", D::Recepcion::NadaQueRecibir},
        {"", "Si", "", "", D::Recepcion::NadaQueRecibir},
        {"Si", "No", "", "", D::Recepcion::Dialogo},
        {"Si", "", "", "", D::Recepcion::Dialogo},
        {"Si", "Si", "T-123", "", D::Recepcion::Anular},
        {"Si", "Si", "T-123", "ADELANTADO", D::Recepcion::Anular},
        // An advanced promissory note already received opens the dialog again.
        {"Si ", "Si", " ADELANTADO", "ADELANTADO ", D::Recepcion::Dialogo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.recibe) + "/" + c.recibido + "/" + c.observaciones);
        EXPECT_EQ(D::QueRecibir(c.recibe, c.recibido, c.observaciones, c.adelantado), c.paso);
    }
}

class EmpresaDocumentosTesoreria : public pruebas::ConFacturasTesoreria {
protected:
    void SetUp() override {
        ConFacturasTesoreria::SetUp();
        TAp().Periodo = QStringLiteral("2026");
        TAp().FechaTrabajo = QStringLiteral("12/05/26");
        TAp().PagareAdelantadoTE = QStringLiteral("ADELANTADO");
    }
    FilasTexto Estado() {
        return pruebas::Textos(empresa.db(),
                               "select Primario, coalesce(RecibidoDocumento, 'null'), coalesce(Observaciones, 'null'), "
                               "FechaRe, Vencimiento, coalesce(ISeleccion, 0), coalesce(Grupo, 'null') "
                               "from Tesoreria order by Primario");
    }
    // Receivables needing a document: 1 and 2 marked by the user, 3 by another user, 4 unmarked.
    void Documentos() {
        for (int i = 1; i <= 4; ++i)
            FacturaCobro(i, 100 * i, "2026-06-01", "A00001", 1,
                         {{"RecibeDocumento", "Si"},
                          {"RecibidoDocumento", i == 2 ? "Si" : "No"},
                          {"ISeleccion", i <= 2 ? kUsuario : (i == 3 ? 99 : 0)}});
    }
};

// A receipt touches the user's marks only (another user's marked bill stays for that user), with
// the number as typed, quote included; cancelling it empties number and records the date.
TEST_F(EmpresaDocumentosTesoreria, RecibeSoloMarcasDelUsuario) {
    Documentos();
    EXPECT_EQ(D::RecibeDocumento(kUsuario, "PAG'1 OR 1=1", QDate(2026, 5, 12), QDate(2026, 7, 31)), 2);
    EXPECT_EQ(Estado(), FilasTexto({"1|Si|PAG'1 OR 1=1|12/05/26|31/07/26|0|null",
                                    "2|Si|PAG'1 OR 1=1|12/05/26|31/07/26|0|null",
                                    "3|No|null|null|01/06/26|99|null", "4|No|null|null|01/06/26|0|null"}));
    // No due date typed keeps each bill's own.
    empresa.ejecuta("update Tesoreria set ISeleccion = 7 where Primario in (1, 4)");
    EXPECT_EQ(D::AnulaRecepcion(kUsuario, QDate(2026, 5, 13)), 1);
    EXPECT_EQ(Estado()[0], "1|No|null|13/05/26|31/07/26|0|null");
    EXPECT_EQ(Estado()[3], "4|No|null|null|01/06/26|7|null");
    EXPECT_EQ(D::RecibeDocumento(kUsuario, "T-9", QDate(2026, 5, 12), QDate()), 1);
    EXPECT_EQ(Estado()[3], "4|Si|T-9|12/05/26|01/06/26|0|null");
    EXPECT_EQ(D::RecibeDocumento(kUsuario, "  ", QDate(2026, 5, 12), QDate()), 0);
}

// Issuing: the number on the marked payables not issued; cancelling on those issued; meeting
// group "HP" on the user's marks; a meeting's document on every bill of the group, of either
// kind, marks untouched; an empty meeting number changes nothing.
TEST_F(EmpresaDocumentosTesoreria, EmiteReuneYReunion) {
    FacturaPago(1, 50, "2026-06-01", "E00001", 1, {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "No"}, {"ISeleccion", kUsuario}});
    FacturaPago(2, 60, "2026-06-01", "E00002", 1, {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "Si"}, {"ISeleccion", kUsuario}, {"Observaciones", "VIEJO"}});
    EXPECT_EQ(D::EmiteDocumento(kUsuario, "TAL-5", false), 1);
    EXPECT_EQ(Estado(), FilasTexto({"1|Si|TAL-5|null|01/06/26|0|null", "2|Si|VIEJO|null|01/06/26|7|null"}));
    EXPECT_EQ(D::EmiteDocumento(kUsuario, "", true), 1);
    EXPECT_EQ(Estado()[1], "2|No|null|null|01/06/26|0|null");

    FacturaCobro(3, 70, "2026-06-01", "A00003", 2, {{"ISeleccion", kUsuario}});
    FacturaCobro(4, 80, "2026-06-01", "A00004", 2, {{"ISeleccion", 99}});
    EXPECT_EQ(D::ReuneSeleccion(kUsuario), 1);
    EXPECT_EQ(Estado()[2], "3|null|null|null|01/06/26|0|HP");
    empresa.ejecuta("update Tesoreria set Grupo = '12', ISeleccion = 99 where Primario in (1, 3)");
    EXPECT_EQ(D::RecibeConReunion("DOC'7", ""), 0);
    EXPECT_EQ(D::RecibeConReunion("DOC'7", "12"), 2);
    EXPECT_EQ(Estado(), FilasTexto({"1|Si|DOC'7|null|01/06/26|99|12", "2|No|null|null|01/06/26|0|null",
                                    "3|Si|DOC'7|null|01/06/26|99|12", "4|null|null|null|01/06/26|99|null"}));
    // A failing statement changes nothing.
    const FilasTexto antes = Estado();
    {
        fb::FalloPruebaArmado fallo("update Tesoreria");
        EXPECT_ANY_THROW(D::RecibeConReunion("OTRO", "12"));
    }
    EXPECT_EQ(Estado(), antes);
}

// The window: keypad 1 on a bill needing no document warns; on one not received opens the
// document dialog and receives the user's marks; on one received asks and cancels; "Doc. Emitido"
// asks the number; "Reunir" gathers.
TEST_F(EmpresaDocumentosTesoreria, VentanaRecibeEmiteReune) {
    FacturaCobro(1, 100, "2026-06-01", "A00001", 1, {{"RecibeDocumento", "No"}});
    FacturaCobro(2, 200, "2026-06-02", "A00002", 1,
                 {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "No"}, {"ISeleccion", kUsuario}});
    FacturaPago(3, 300, "2026-06-03", "E00003", 1,
                {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "No"}, {"ISeleccion", kUsuario}});
    THCOBROPAGO v;
    v.BBuscarCobrosClick();
    mensajes->limpia();
    TIBDataGet& cobros = *v.XCobrosPendientes;
    ASSERT_TRUE(cobros.locate("PRIMARIO", fb::Value(1.0)));
    v.RecibeDocumento();
    EXPECT_EQ(mensajes->textos().join('|'), D::kNadaQueRecibir);

    ASSERT_TRUE(cobros.locate("PRIMARIO", fb::Value(2.0)));
    QString visto;
    v.PideDocumentoRecibido = [&](QString& numero, QString& vence) {
        visto = numero + "/" + vence;
        numero = "PAGARE 44";
        vence = "15/09/26";
        return true;
    };
    v.RecibeDocumento();
    EXPECT_EQ(visto, "/02/06/26");
    EXPECT_EQ(Estado()[1], "2|Si|PAGARE 44|12/05/26|15/09/26|0|null");
    // The payable the user marked is received too: the marks decide, as the window always did.
    EXPECT_EQ(Estado()[2], "3|Si|PAGARE 44|12/05/26|15/09/26|0|null");

    empresa.ejecuta("update Tesoreria set ISeleccion = 7 where Primario = 2");
    v.RefrescaCobros();
    ASSERT_TRUE(cobros.locate("PRIMARIO", fb::Value(2.0)));
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Cancel};
    v.RecibeDocumento();
    EXPECT_EQ(mensajes->textos().join('|'), D::kYaRecibido);
    EXPECT_EQ(Estado()[1], "2|Si|PAGARE 44|12/05/26|15/09/26|7|null");
    mensajes->respuestas = {core::Respuesta::Ok};
    v.RecibeDocumento();
    EXPECT_EQ(Estado()[1], "2|No|null|12/05/26|15/09/26|0|null");

    empresa.ejecuta("update Tesoreria set ISeleccion = 7, RecibidoDocumento = 'No' where Primario = 3");
    v.BBuscarPagosClick();
    v.PideTextoDocumento = [](const QString& titulo, const QString&, QString& t) {
        EXPECT_EQ(titulo, "pon Numero ");
        t = "CHEQUE 1";
        return true;
    };
    v.EmiteDocumento();
    EXPECT_EQ(Estado()[2], "3|Si|CHEQUE 1|12/05/26|15/09/26|0|null");

    empresa.ejecuta("update Tesoreria set ISeleccion = 7 where Primario = 1");
    v.ReuneSeleccion();
    EXPECT_EQ(Estado()[0], "1|null|null|null|01/06/26|0|HP");
    v.PCobroPago->setCurrentWidget(v.TabCobro);
    pruebas::Captura(v, "THCOBROPAGO_Documentos");
}

}  // namespace
