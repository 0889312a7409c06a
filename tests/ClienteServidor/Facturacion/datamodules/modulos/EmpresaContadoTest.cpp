// Cash-customer data on the template company: stored once per document and kind, read back cut
// to the record's widths, and single fields for the print events.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

using TDatosContado = TDMProcesos::TDatosContado;

// Fills every field of a cash-customer record. Only the document, kind and name vary between
// calls.
TDatosContado Comprador(double documento, const QString& tipo, const QString& nombre) {
    TDatosContado d;
    d.Documento = documento;
    d.Tipo = tipo;
    d.Nif = "12345678Z";
    d.Denominacion = nombre;
    d.Direccion = "C/ Mayor, 1";
    d.Postal = "46001";
    d.Poblacion = "Valencia";
    d.Provincia = "Valencia";
    d.Telefono = "963000000";
    d.Fax = "963000001";
    d.EMail = "compras@example.com";
    return d;
}

class EmpresaContadoTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
    }
    TDMProcesos& Procesos() { return modulos->DMProcesos(); }
    // Sets only the key fields and lets LeeContado fill the rest.
    TDatosContado Lee(double documento, const QString& tipo) {
        TDatosContado d;
        d.Documento = documento;
        d.Tipo = tipo;
        Procesos().LeeContado(d);
        return d;
    }
    // True while FContado's internal transaction is open. Storing and reading must both leave it
    // closed.
    bool TransaccionAbierta() { return DMFactu().FContado.TRSQLInterno.active(); }
};

TEST_F(EmpresaContadoTest, GrabaActualizaYSeparaPorTipo) {
    Procesos().GrabaContado(Comprador(1234567890, "N", "Ana Pérez"));
    Procesos().GrabaContado(Comprador(1234567890, "P", "Pedido de Luis"));
    TDatosContado cambio = Comprador(1234567890, "N", "Ana Pérez García");
    cambio.EMail = "";
    // A second store for the same document and kind N rewrites the existing row, including the
    // now-empty e-mail. The kind P row stays separate.
    Procesos().GrabaContado(cambio);
    EXPECT_FALSE(TransaccionAbierta());

    // Exactly one row for document 1234567890 with kind N, so the second store did not insert.
    EXPECT_EQ(Columna("select count(*) from Contado where Documento = '1234567890' and Tipo = 'N'"),
              QStringList{"1"});
    const TDatosContado n = Lee(1234567890, "N");
    EXPECT_EQ(n.Denominacion, "Ana Pérez García");
    EXPECT_EQ(n.Nif, "12345678Z");
    EXPECT_EQ(n.Poblacion, "Valencia");
    EXPECT_EQ(n.EMail, "");
    EXPECT_EQ(Lee(1234567890, "P").Denominacion, "Pedido de Luis");
    EXPECT_FALSE(TransaccionAbierta());
}

TEST_F(EmpresaContadoTest, LecturaCortaAlAnchoYNoTocaSinDocumento) {
    empresa.ejecuta("insert into Contado (Primario, Documento, Tipo, Nif, Denominacion, Poblacion) values "
                    "(Gen_Id( GeContado, 1 ), '77', 'N', 'B1', "
                    "'Construcciones y Reformas del Levante Sociedad Ltd', 'Alboraya')");
    // The stored name is 51 characters long and comes back cut to the first 40.
    EXPECT_EQ(Lee(77, "N").Denominacion, QString("Construcciones y Reformas del Levante So"));

    // Key 0: neither the database nor the record.
    TDatosContado d = Comprador(0, "N", "sin tocar");
    Procesos().LeeContado(d);
    EXPECT_EQ(d.Denominacion, "sin tocar");
    // A document with no row keeps what the record had.
    d.Documento = 78;
    Procesos().LeeContado(d);
    EXPECT_EQ(d.Denominacion, "sin tocar");
}

TEST_F(EmpresaContadoTest, CampoParaImpresion) {
    Procesos().GrabaContado(Comprador(5, "N", "Ana Pérez"));
    struct Caso {
        const char* campo;
        double documento;
        QVariant esperado;
    };
    // Field names are matched regardless of case and trailing blank. PoblacionPostal joins the
    // postal code and town with a space, and DireccionB gives the address.
    const Caso casos[] = {
        {"poblacionpostal ", 5, "46001 Valencia"},
        {"NIF", 5, "12345678Z"},
        {"DireccionB", 5, "C/ Mayor, 1"},
        {"EMail", 5, "compras@example.com"},
        // A known name without cash data gives empty text (one blank for the pair).
        {"Denominacion", 6, ""},
        {"PoblacionPostal", 6, " "},
        // A name outside the table leaves the print value.
        {"Movil", 5, "previo"},
    };
    for (const Caso& c : casos) {
        QVariant valor = QString("previo");
        // Every case passes "Nuevo" as the last argument and starts from the value "previo".
        Procesos().SacaCampoContado(valor, c.campo, c.documento, "Nuevo");
        EXPECT_EQ(valor.toString(), c.esperado.toString()) << c.campo;
    }
}

}  // namespace
