// The guards of a purchase entry's lines and deletion on plain values: each state with and without
// the right "ModificaComprasCerrada", for a line edited, a line added and a delete, and the kind of
// box a refusal shows.
#include "ClienteServidor/Facturacion/negocio/compras/EdicionEntradasCompras.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EdicionEntradasCompras;
using A = AccionEdicion;

// Each case starts from a state with Albaran and Entrada filled in, sets its flags through the
// lambda, and gives the expected outcome for editing a line, adding a line and deleting.
TEST(EdicionEntradasCompras, LineasYBorradoPorEstadoYDerecho) {
    const auto con = [](const std::function<void(TEstadoDocumentoCompras&)>& f) {
        TEstadoDocumentoCompras e;
        e.Albaran = "A00001";
        e.Entrada = "E00001";
        f(e);
        return e;
    };
    // These are the exact refusal texts; compara checks them with EXPECT_EQ, so any change of
    // wording fails the test.
    const QString cerrada = "Factura Cerrada, Operacion no Aplicable ...";
    const QString descontabilice = "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...";
    const QString noAutorizado = "Factura Contabilizada, Usuario no Autorizado a Modificar ...";
    struct Esperado {
        A accion;
        QString mensaje;  // of a refusal only
        bool aviso;
    };
    struct Caso {
        const char* que;
        TEstadoDocumentoCompras estado;
        bool derecho;
        Esperado edita, anade, borra;
    };
    const Esperado permite{A::Permite, {}, false}, confirma{A::Confirma, {}, false}, reabre{A::Reabre, {}, false};
    // A closed accounting period refuses all three actions with a warning box, even in the case
    // that holds the right.
    const Esperado cierre{A::Rechaza, "Contabilidad CERRADA ...", true};
    const Caso casos[] = {
        {"open", con([](auto&) {}), false, permite, permite, permite},
        {"closed period", con([](auto& e) { e.ContabilidadCerrada = true; }), true, cierre, cierre, cierre},
        {"closed, right", con([](auto& e) { e.Cerrado = true; }), true, reabre, reabre, reabre},
        {"closed, no right",
         con([](auto& e) { e.Cerrado = true; }),
         false,
         {A::Rechaza, cerrada, false},
         {A::Rechaza, cerrada, false},
         {A::Rechaza, cerrada, false}},
        {"posted and closed, right",
         con([](auto& e) { e.Contabilizada = e.Cerrado = true; }),
         true,
         confirma,
         {A::Rechaza, descontabilice, true},
         {A::Rechaza, descontabilice, true}},
        {"posted, no right",
         con([](auto& e) { e.Contabilizada = true; }),
         false,
         {A::Rechaza, noAutorizado, false},
         {A::Rechaza, descontabilice, true},
         {A::Rechaza, descontabilice, true}},
        {"paid, right",
         con([](auto& e) { e.ConPagos = true; }),
         true,
         confirma,
         {A::Rechaza, descontabilice, true},
         {A::Rechaza, descontabilice, true}},
        {"paid, no right",
         con([](auto& e) { e.ConPagos = true; }),
         false,
         {A::Rechaza, noAutorizado, false},
         {A::Rechaza, descontabilice, true},
         {A::Rechaza, descontabilice, true}},
    };
    // The message and the box kind are compared only when the expected action is Rechaza; for
    // Permite, Confirma and Reabre only the action is checked.
    const auto compara = [](const TGuarda& g, const Esperado& e, const char* donde) {
        SCOPED_TRACE(donde);
        EXPECT_EQ(g.Accion, e.accion);
        if (e.accion == A::Rechaza) {
            EXPECT_EQ(g.Mensaje, e.mensaje);
            EXPECT_EQ(g.Aviso, e.aviso);
        }
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Editing uses account "600000001", so the measurement-account guard of the next test does
        // not decide the outcome; adding passes an empty account.
        compara(Linea(c.estado, c.derecho, false, false, "600000001"), c.edita, "edits a line");
        compara(Linea(c.estado, c.derecho, true, false, ""), c.anade, "adds a line");
        compara(Borrado(c.estado, c.derecho), c.borra, "deletes");
    }
    // The confirmation of a line speaks of payments in lower case, the header's in capitals.
    EXPECT_TRUE(Linea(con([](auto& e) { e.ConPagos = true; }), true, false, false, "")
                    .Mensaje.startsWith("Factura Actualmente Contabilizada, o con pagos en Circulación"));
    // The header's confirmation text differs from the line's only in the capital P of "Pagos", so
    // both prefixes are pinned.
    EXPECT_TRUE(Cabecera(con([](auto& e) { e.ConPagos = true; }), true)
                    .Mensaje.startsWith("Factura Actualmente Contabilizada, o con Pagos en Circulación"));
    EXPECT_TRUE(Cabecera(con([](auto& e) { e.ContabilidadCerrada = true; }), true).Aviso);
}

// Accounts 410000001 and " 465000002" are refused on an edit unless the fourth argument is true;
// the leading space in the second still gets the same refusal.
TEST(EdicionEntradasCompras, CuentasDeMedicionesSoloEnSuPantalla) {
    const TEstadoDocumentoCompras abierta;
    for (const char* cuenta : {"410000001", " 465000002"}) {
        SCOPED_TRACE(cuenta);
        const TGuarda g = Linea(abierta, true, false, false, cuenta);
        EXPECT_EQ(g.Accion, A::Rechaza);
        EXPECT_EQ(g.Mensaje, "Parece que No estes en la Opción adecuada ...");
        EXPECT_EQ(Linea(abierta, true, false, true, cuenta).Accion, A::Permite);
        // A new line is not the edit this guards.
        EXPECT_EQ(Linea(abierta, true, true, false, cuenta).Accion, A::Permite);
    }
    // An account outside those two, such as 400000001, is permitted on the same edit.
    EXPECT_EQ(Linea(abierta, true, false, false, "400000001").Accion, A::Permite);
}

}  // namespace
