// A save that fails half-way, as a table: the database refuses a row after part of the save was
// written (the header's number registered, a line's stock moved, the header of a whole document
// inserted). Each case shows the failure, leaves the database as it was and, on the screen, keeps
// what the user typed so that it can be put right and saved again.
#include <gtest/gtest.h>

#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "tests/support/ModulosPrueba.h"

namespace {

const char* const kRehusado = "Rehusado por la prueba";

class EmpresaFallosGrabacionVentas : public pruebas::ConModulosEmpresa {
protected:
    // Seeds customer 77, article AZ01 and the existing header 5001 of the current period, which
    // the line case later writes under. Both triggers sit at position 999, so they run after the
    // lower-positioned after-insert triggers; by then those have already written a refused line's
    // stock and totals, and that work must be undone.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago )"
                        " values( '430000077', 77, 'Cliente Setenta', 1 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Stock, Periodo )"
                        " values( 'AZ01', 'Azulejo blanco', '21', 11, 'Si', '" + periodo + "' )");
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Albaran, Codigo ) values( 5001, '" + periodo +
                        "', 'A00001', 77 )");
        // Refusals after the row went in, so that what came before it in the save has to be undone:
        // a header of customer 66, a line of 13 units.
        empresa.ejecuta(QString("create exception ExPrueba '%1'").arg(kRehusado));
        // Any header inserted with customer 66 raises ExPrueba, whose text is kRehusado, after the
        // row went in.
        empresa.ejecuta("create trigger TrCabeceraPrueba for CabVentas after insert position 999 as begin"
                        " if (new.Codigo = 66) then exception ExPrueba; end");
        // Any line of exactly 13 units is refused the same way; 2 units, as in the document case's
        // first line, passes.
        empresa.ejecuta("create trigger TrLineaPrueba for LinVentas after insert position 999 as begin"
                        " if (new.Unidades = 13) then exception ExPrueba; end");

        cabeceras = std::make_unique<FuenteDatos>();
        lineasFuente = std::make_unique<FuenteDatos>();
        gridCabP = std::make_unique<TIBGridGet>();
        gridLinP = std::make_unique<TIBGridGet>();
        TIBGridGet& gridCab = *gridCabP;
        TIBGridGet& gridLin = *gridLinP;
        cabeceras->setDataSet(&Cab());
        gridCab.SetDataSource(cabeceras.get());
        // Exportacion is a column here so the header case can type a value into it.
        for (const char* c : {"Albaran", "Codigo", "FechaDocumento", "Exportacion"})
            gridCab.Columns.Add(QString::fromLatin1(c));
        gridCab.TipoInsercion = tiInsert;
        gridCab.TipoEdicion = teRapida;
        lineasFuente->setDataSet(&Lin());
        gridLin.SetDataSource(lineasFuente.get());
        for (const char* c : {"Articulo", "Denominacion", "Unidades", "Precio", "Iva"})
            gridLin.Columns.Add(QString::fromLatin1(c));
        gridLin.TipoInsercion = tiAppend;
        gridLin.TipoEdicion = teRapida;
        // The grids are placed on the screen before the header and line handlers are built and
        // connected on it.
        pantalla.BCabVentas = &gridCab;
        pantalla.BLinVentas = &gridLin;
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        cabecera->Conecta();
        // Every search the handlers open comes back with no result, so nothing in a case is filled
        // in by a search.
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) {
            return std::optional<ResultadoBusqueda>();
        };
        lineas = std::make_unique<LineasVentasPantalla>(pantalla, *cabecera);
        lineas->Conecta();
        lineas->AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        // VAT types 10 and 21; the line case types Iva "21", one of these.
        ventas::TTiposIva tipos;
        tipos.Iva[0] = 10;
        tipos.Iva[1] = 21;
        lineas->Reglas().PonTipos(tipos);

        Cab().selectSql = QStringList{"Select * From CabVentas order by Documento"};
        Cab().open();
        gridCab.Loaded();
        // Lines are a detail of the header: :Documento comes from the header's current row. This
        // is why the line case locates header 5001 before inserting.
        Lin().selectSql = QStringList{"Select * From LinVentas where Documento = :Documento order by Primario"};
        Lin().setMaster(&Cab());
        Lin().TipoTransaccion = ttNone;
        Lin().open();
        gridLin.Loaded();
        pantalla.Estado.Cliente.Codigo = 77;
    }

    // Released in reverse order of creation: the handlers before the grids and data sources they
    // use, and all of them before the base tear-down.
    void TearDown() override {
        lineas.reset();
        cabecera.reset();
        gridLinP.reset();
        gridCabP.reset();
        lineasFuente.reset();
        cabeceras.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Cab() { return DMFactu().FCabVentas; }
    TIBDataGet& Lin() { return DMFactu().FLinVentas; }

    // What a save may touch: headers, lines, registered numbers, totals and stock; seen from another
    // workstation, or from inside the transaction t (the screen's, which a failed save leaves open).
    QString Estado(fb::Transaction* t = nullptr) {
        QStringList e;
        for (const char* sql : {"select count(*) from CabVentas", "select count(*) from LinVentas",
                                "select count(*) from NumerosCuentas", "select count(*) from TotVentas",
                                "select coalesce( sum( UnidadesV ), 0 ) from Stocks"}) {
            // Without t the count is read through empresa, outside the screen's transaction, so it
            // shows only what was committed.
            if (!t) {
                e << empresa.texto(QString::fromLatin1(sql));
                continue;
            }
            // Inside t the statement also sees writes the failed save left uncommitted. Equality
            // there proves the partial work was undone, not only that it was never committed.
            fb::Statement s(t->database(), t);
            s.setSql(QString::fromLatin1(sql));
            s.execQuery();
            e << s.field(0).asString().trimmed();
        }
        // Five values in the order of the list, joined by '|', so a single string comparison
        // covers headers, lines, numbers, totals and stock together.
        return e.join('|');
    }

    QString periodo;
    pruebas::PantallaVentasMinima pantalla;
    std::unique_ptr<FuenteDatos> cabeceras, lineasFuente;
    std::unique_ptr<TIBGridGet> gridCabP, gridLinP;
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
    std::unique_ptr<LineasVentasPantalla> lineas;
};

TEST_F(EmpresaFallosGrabacionVentas, UnaGrabacionQueFallaAMitadNoDejaNadaYConservaLoTecleado) {
    enum class Via { CabeceraPantalla, LineaPantalla, DocumentoServicio };
    struct Caso {
        const char* nombre;
        Via via;
        qint32 codigo;        // the header's customer
        const char* albaran;
        const char* exportacion;
        double unidades;      // of the line (the second one of a whole document)
        const char* fallo;    // part of the text the service's caller gets (the screen shows its own)
    };
    // codigo 66 trips the header trigger. "123" is the case named as too wide for Exportacion.
    // unidades 13 trips the line trigger. Only the service case checks an error text.
    const Caso casos[] = {
        // The number is registered, then the header refused.
        {"cabecera rehusada por un trigger", Via::CabeceraPantalla, 66, "A00011", "", 0, nullptr},
        {"cabecera con una columna demasiado ancha", Via::CabeceraPantalla, 77, "A00012", "123", 0, nullptr},
        // The line's stock and totals are written by its triggers, then the line refused.
        {"línea rehusada por un trigger", Via::LineaPantalla, 77, "", "", 13, nullptr},
        // Header, number and first line written, then the second line refused.
        {"documento entero, segunda línea rehusada", Via::DocumentoServicio, 77, "A00020", "", 13, kRehusado},
    };
    TIBGridGet& gridCab = *gridCabP;
    TIBGridGet& gridLin = *gridLinP;
    // The fixture is not rebuilt between cases, and each header case ends by committing a
    // corrected header. So the snapshot is taken again at the start of every case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString antes = Estado();
        // Cleared so that the non-empty check below sees only this case's messages.
        mensajes->limpia();
        switch (c.via) {
            case Via::CabeceraPantalla: {
                gridCab.InsertaLinea();
                Cab().fieldByName("Albaran").setString(c.albaran);
                Cab().fieldByName("Codigo").setInteger(c.codigo);
                // The date is typed as day and month, "0503", the way the grid takes it.
                Cab().fieldByName("FechaDocumento").setString("0503");
                if (*c.exportacion) Cab().fieldByName("Exportacion").setString(c.exportacion);
                gridCab.GrabaRegistro();
                EXPECT_FALSE(mensajes->textos().isEmpty());
                // After the refusal the record is still being inserted with what was typed. A null
                // Documento shows that the number registered during the failed save was not kept.
                EXPECT_EQ(Cab().state(), fb::DataSetState::Insert);
                EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), c.albaran);
                EXPECT_EQ(Cab().fieldByName("Codigo").asInteger(), c.codigo);
                EXPECT_TRUE(Cab().fieldByName("Documento").isNull());
                EXPECT_EQ(Estado(), antes);
                EXPECT_EQ(Estado(Cab().transaction()), antes);
                // Put right, the same typing saves.
                Cab().fieldByName("Codigo").setInteger(77);
                Cab().fieldByName("Exportacion").clear();
                gridCab.GrabaRegistro();
                // Browse state plus the stored Albaran under the newly assigned Documento show
                // that the corrected save committed.
                EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
                EXPECT_EQ(empresa.texto("select Albaran from CabVentas where Documento = " +
                                        Cab().fieldByName("Documento").asString()),
                          c.albaran);
                // Leaves the cursor back on header 5001 instead of the header just saved.
                ASSERT_TRUE(Cab().locate("Documento", fb::Value(5001)));
                break;
            }
            case Via::LineaPantalla: {
                // Without this the new line would hang under whichever header is current.
                ASSERT_TRUE(Cab().locate("Documento", fb::Value(5001)));
                gridLin.InsertaLinea();
                Lin().fieldByName("Articulo").setString("AZ01");
                Lin().fieldByName("Denominacion").setString("Azulejo blanco");
                Lin().fieldByName("Unidades").setFloat(c.unidades);
                Lin().fieldByName("Precio").setFloat(11);
                Lin().fieldByName("Iva").setString("21");
                gridLin.GrabaRegistro();
                EXPECT_FALSE(mensajes->textos().isEmpty());
                EXPECT_EQ(Lin().state(), fb::DataSetState::Insert);
                EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZ01");
                EXPECT_DOUBLE_EQ(Lin().fieldByName("Unidades").asFloat(), c.unidades);
                EXPECT_EQ(Estado(), antes);
                // The line dataset's transaction may not be active after the refusal. Only when it
                // is active is there an inside view to compare.
                if (Lin().transaction()->active()) {
                    EXPECT_EQ(Estado(Lin().transaction()), antes);
                }
                // Unlike the header cases, the refused line is discarded rather than corrected,
                // which leaves the grid in browse for the next case.
                gridLin.CancelaEdicion();
                break;
            }
            case Via::DocumentoServicio: {
                TDocumentoVentas d;
                d.Periodo = periodo;
                d.Codigo = c.codigo;
                d.Albaran = c.albaran;
                // The first line, with 2 units, passes the trigger. The second takes c.unidades
                // (13) and is refused after the header, its number and the first line were already
                // written.
                d.Lineas = {{"AZ01", "Azulejo blanco", "1", 21, 2, 11, 0},
                            {"AZ01", "Azulejo blanco", "1", 21, c.unidades, 11, 0}};
                try {
                    // The save must throw; a normal return counts as a failure.
                    DocumentosVentas(*modulos).GrabaDocumento(d);
                    ADD_FAILURE() << "grabado";
                } catch (const fb::Error& e) {
                    // The service's caller gets the database error, whose message must contain
                    // kRehusado; the full message is printed on mismatch.
                    EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.fallo))) << e.message().toStdString();
                }
                // No screen transaction is involved here, so only the committed view is compared.
                EXPECT_EQ(Estado(), antes);
                break;
            }
        }
    }
}

}  // namespace
