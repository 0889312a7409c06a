// The cash-customer dialog on a company copy: the header rename, the Contado row and the file
// "DatosContado.Txt" byte for byte; a failure at any step leaves everything as it was and keeps
// the dialog open.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/sales/ReglasContado.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using TDatosContado = ReglasContado::TDatosContado;

// Returns the file's bytes, or the marker "<sin fichero>" when it cannot be opened, so a missing
// file shows as a readable mismatch in EXPECT_EQ.
QByteArray LeeFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
}

// ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test, which
// then goes on with whatever file is there.
void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class EmpresaTHCONTADOTest : public pruebas::ConModulosEmpresa {
protected:
    // Two CabVentas headers share delivery note 000007 and invoice 000003. Document 41 is in the
    // current period and 42 in the one before: with Periodo "2026", 42 gets "2025". Only the
    // period tells them apart when a header is renamed.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The file lives in a fresh temporary folder, so each test starts without it; a test that
        // needs an old file writes it first.
        fichero = dir.filePath("DatosContado.Txt");
        const QString p = TAp().Periodo;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Albaran, Factura, Codigo, Denominacion, Periodo) "
                                "values (41, '000007', '000003', 9, 'Cliente Contado', '%1')")
                            .arg(p));
        // The same numbers in another period must keep their name.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Albaran, Factura, Codigo, Denominacion, Periodo) "
                                "values (42, '000007', '000003', 9, 'Otro Periodo', '%1')")
                            .arg(QString::number(p.toInt() - 1)));
        // These are the numbers Valida uses to find the header for kinds 0 and 1; the other
        // numbers keep their defaults unless a test sets them.
        actuales.Factura = "000003";
        actuales.Albaran = "000007";
    }

    // Runs the query in its own transaction and returns the first column of the first row, or
    // "<ninguna>" when there is none. The rollback means reading never changes the company data.
    QString Uno(const QString& sql) {
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement s(&empresa.db(), &tr);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString("<ninguna>") : s.field(0).asString();
        s.close();
        tr.rollback();
        return v;
    }
    QString Nombre(int documento) {
        return Uno(QString("select Denominacion from CabVentas where Documento = %1").arg(documento));
    }
    // Folds count(*) and the max of each column into one "|"-joined value and splits it. Index 0
    // is the row count and index 2 the name. With no match the list is "0" followed by four empty
    // strings, thanks to coalesce.
    QStringList Contado(const QString& documento, const QString& tipo) {
        return Uno(QString("select count(*) || '|' || coalesce(max(Nif), '') || '|' || "
                           "coalesce(max(Denominacion), '') || '|' || coalesce(max(Direccion), '') || '|' || "
                           "coalesce(max(Poblacion), '') from Contado "
                           "where Documento = '%1' and Tipo = '%2'")
                       .arg(documento, tipo))
            .split('|');
    }
    // Fills in the fixture's database, documents, current period and file path. The tests give
    // only the kind, the input and the in/out data and amount.
    bool Valida(int tipoDocumento, EntradaContado& e, TDatosContado& d, double& entrega) {
        return ReglasContado::Valida(empresa.db(), tipoDocumento, actuales, TAp().Periodo, e, d, entrega, fichero);
    }
    // Any insert or update of Contado fails from now on.
    void RompeContado() {
        // The exception plus a before-insert-or-update trigger make every Contado write fail
        // inside the database, after earlier steps of the same transaction have run. The dialog
        // test drops the trigger by this name to allow writes again.
        empresa.ejecuta("create exception EPruebaContado 'contado roto'");
        empresa.ejecuta(
            "create trigger TPruebaContado for Contado before insert or update as "
            "begin exception EPruebaContado; end");
    }

    // Owns the temporary folder for the fixture's lifetime; fichero points inside it.
    QTemporaryDir dir;
    QString fichero;
    DocumentosActuales actuales;
};

// Kinds 0 and 1 update CabVentas with a fourth line and an InPeriodo parameter. Kinds 2 to 6
// update CabPedidosVentas with three lines, a parameter named Denominacion and a null InPeriodo.
TEST(ReglasContadoTest, SentenciaCabeceraPorTipo) {
    const DocumentosActuales a{"F1", "A1", "P1", "R1", "O1", "PF1", "RS1"};
    struct Caso {
        int tipo;
        QString donde, numero;
        bool periodo;
    };
    const Caso casos[] = {{0, " where Factura = :InNumero", "F1", true},
                          {1, " where Albaran = :InNumero", "A1", true},
                          {2, " where Pedido = :InNumero", "P1", false},
                          {3, " where Presupuesto = :InNumero", "R1", false},
                          {4, " where Orden = :InNumero", "O1", false},
                          {5, " where Proforma = :InNumero", "PF1", false},
                          {6, " where Reserva = :InNumero", "RS1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The apostrophe in the name is checked to arrive unchanged as a parameter value.
        const SentenciaSQL s = ContadoVentas::SentenciaCabecera(c.tipo, a, "Ana O'Neil", "2026");
        // Index 2 holds the where clause in both the three-line and the four-line shape.
        ASSERT_EQ(s.Lineas.size(), c.periodo ? 4 : 3);
        EXPECT_EQ(s.Lineas[0], c.periodo ? "update CabVentas" : "update CabPedidosVentas");
        EXPECT_EQ(s.Lineas[2], c.donde);
        EXPECT_EQ(s.ValorParametro("InNumero").asString(), c.numero);
        EXPECT_EQ(s.ValorParametro(c.periodo ? "InDenominacion" : "Denominacion").asString(), "Ana O'Neil");
        EXPECT_EQ(s.ValorParametro("InPeriodo").isNull(), !c.periodo);
    }
    // Negative kinds and kinds above 6 give an empty statement; the stored-document test relies on
    // this with kind 9 to leave the header alone.
    for (int tipo : {-1, 7, 255}) EXPECT_TRUE(ContadoVentas::SentenciaCabecera(tipo, a, "x", "2026").Lineas.isEmpty());
}

// Three fields, NIF, name and address, each followed by CRLF. The empty address still gets its own
// CRLF, so the bytes end in two CRLFs. Each character of the name is expected as a single byte.
TEST(ReglasContadoTest, FicheroEnCodigoWindowsConCRLF) {
    EntradaContado e;
    e.Nif = "X1234567L";
    e.Denominacion = "Peña € Ñúñez";
    e.Direccion = "";
    EXPECT_EQ(ReglasContado::TextoFichero(e), QByteArray("X1234567L\r\nPe\xF1"
                                                         "a \x80 \xD1\xFA\xF1"
                                                         "ez\r\n\r\n"));
}

// An unsaved sale: the row keyed 0, the empty name turned "CONTADO" everywhere, widths cut in the
// row but not in the file, the invoice header of this period renamed and the amount 0.
TEST_F(EmpresaTHCONTADOTest, VentaSinGrabarEscribeFilaCeroYFichero) {
    EntradaContado e;
    e.Nif = "B12345678";
    // Both values are wider than the row's 40-character columns. The row gets 40 characters while
    // the file keeps all 50 of the address; the town is not written to the file at all.
    e.Direccion = QString(50, 'D');
    e.Poblacion = QString(60, 'P');
    TDatosContado d;
    d.Tipo = "N";
    // Starting at -1 proves that Valida itself sets the amount to 0 when ACuenta is empty.
    double entrega = -1;
    ASSERT_TRUE(Valida(0, e, d, entrega));
    EXPECT_EQ(Contado("0", "N"), (QStringList{"1", "B12345678", "CONTADO", QString(40, 'D'), QString(40, 'P')}));
    EXPECT_EQ(LeeFichero(fichero), "B12345678\r\nCONTADO\r\n" + QByteArray(50, 'D') + "\r\n");
    EXPECT_EQ(d.Denominacion, "CONTADO");
    EXPECT_EQ(d.Poblacion.size(), 40);
    EXPECT_EQ(Nombre(41), "CONTADO");
    // Same numbers but the previous period, so the period filter keeps this header out of the
    // rename.
    EXPECT_EQ(Nombre(42), "Otro Periodo");
    EXPECT_EQ(entrega, 0.0);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

// A stored document: its row rewritten in place, no file; a kind outside 0..6 touches no header.
TEST_F(EmpresaTHCONTADOTest, DocumentoGrabadoSinFicheroYTipoSinCabecera) {
    TDatosContado d;
    // A nonzero Documento means a stored document: its row is keyed "41" and no file is written.
    d.Documento = 41;
    d.Tipo = "N";
    double entrega = 0;
    EntradaContado e;
    e.Denominacion = "Primero";
    ASSERT_TRUE(Valida(1, e, d, entrega));
    EXPECT_EQ(Nombre(41), "Primero");
    e.Denominacion = "Segundo";
    // Dot thousands and comma decimal: "1.234,50" must come back as 1234.5.
    e.ACuenta = "1.234,50";
    // Kind 9 still rewrites the Contado row, but the empty header statement leaves the name
    // "Primero".
    ASSERT_TRUE(Valida(9, e, d, entrega));
    // The count stays 1, so the second call updates the row in place instead of adding one.
    EXPECT_EQ(Contado("41", "N")[0], "1");
    EXPECT_EQ(Contado("41", "N")[2], "Segundo");
    EXPECT_EQ(Nombre(41), "Primero");
    EXPECT_EQ(entrega, 1234.5);
    EXPECT_FALSE(QFile::exists(fichero));
}

// The Contado save fails after the header rename: the header keeps its name, no row, the old file
// stays, the user is told and the call says so.
TEST_F(EmpresaTHCONTADOTest, FalloAlGrabarNoDejaNadaAMedias) {
    RompeContado();
    // The old content shows that the file is not replaced when the database step fails.
    Escribe(fichero, "viejo\r\n");
    EntradaContado e;
    e.Denominacion = "Nuevo";
    TDatosContado d;
    d.Tipo = "N";
    // The caller's name and the amount of 7 must survive, so d and entrega change only on success.
    d.Denominacion = "Caller";
    double entrega = 7;
    EXPECT_FALSE(Valida(0, e, d, entrega));
    // The header rename ran before the failing insert and was rolled back with it.
    EXPECT_EQ(Nombre(41), "Cliente Contado");
    EXPECT_EQ(Contado("0", "N")[0], "0");
    EXPECT_EQ(LeeFichero(fichero), "viejo\r\n");
    EXPECT_EQ(d.Denominacion, "Caller");
    EXPECT_EQ(entrega, 7);
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos()[0].startsWith("No se pudieron grabar los datos de contado"));
}

// The file cannot be written (its folder is a file): nothing reaches the database.
TEST_F(EmpresaTHCONTADOTest, FicheroImposibleNoGrabaNada) {
    // A plain file named "carpeta" makes the target's folder a file, so the file cannot be
    // created.
    Escribe(dir.filePath("carpeta"), "x");
    fichero = dir.filePath("carpeta/DatosContado.Txt");
    EntradaContado e;
    e.Denominacion = "Nuevo";
    TDatosContado d;
    d.Tipo = "N";
    double entrega = 0;
    EXPECT_FALSE(Valida(0, e, d, entrega));
    // A failed file write keeps the database as it was: no rename and no row.
    EXPECT_EQ(Nombre(41), "Cliente Contado");
    EXPECT_EQ(Contado("0", "N")[0], "0");
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos()[0].startsWith("No se pudo escribir el fichero"));
}

TEST_F(EmpresaTHCONTADOTest, CabeceraDePedido) {
    empresa.ejecuta(
        "insert into CabPedidosVentas (Documento, Pedido, Presupuesto, Denominacion) "
        "values (51, '000100', '000200', 'Cliente Contado')");
    // Kind 3 finds the header by Presupuesto, so this must match row 51's '000200'.
    actuales.Presupuesto = "000200";
    EntradaContado e;
    // 45 characters against 40-wide columns: cut to 40 in both CabPedidosVentas and Contado.
    e.Denominacion = QString(45, 'N');
    TDatosContado d;
    d.Documento = 51;
    d.Tipo = "P";
    double entrega = 0;
    ASSERT_TRUE(Valida(3, e, d, entrega));
    // The header's column is as wide as the row's: a longer name is cut there too, not refused.
    EXPECT_EQ(Uno("select Denominacion from CabPedidosVentas where Documento = 51"), QString(40, 'N'));
    EXPECT_EQ(Contado("51", "P")[2], QString(40, 'N'));
}

// The dialog: a stored row replaces the caller's name, the amount is hidden without the textile
// trade, a failed save keeps the dialog open and Validar after a good one accepts.
TEST_F(EmpresaTHCONTADOTest, DialogoLeeFilaGrabadaYSeQuedaAbiertoAnteUnFallo) {
    empresa.ejecuta(
        "insert into Contado (Primario, Documento, Tipo, Nif, Denominacion, Direccion) "
        "values (Gen_Id( GeContado, 1 ), '41', 'N', 'B99', 'Guardado', 'C/ Luna 3')");
    // With TextilTX set to "No", the amount field is hidden, as checked below.
    OpModulos().TextilTX = QString("No");
    {
        // Document 99 has no Contado row, so activation keeps the caller's name. The block
        // destroys this dialog before the second one is built.
        THCONTADO f;
        f.DatosContado.Documento = 99;
        f.DatosContado.Tipo = "N";
        f.DatosContado.Denominacion = "Del llamante";
        f.FormActivate();
        EXPECT_EQ(f.EDenominacion->text(), "Del llamante");
    }
    THCONTADO f;
    f.TipoDocumento = 0;
    f.Actuales = actuales;
    f.DatosContado.Documento = 41;
    f.DatosContado.Tipo = "N";
    f.DatosContado.Denominacion = "Del llamante";
    f.show();
    // After show, the stored row for 41/N has replaced the caller's name and filled the address.
    EXPECT_EQ(f.EDenominacion->text(), "Guardado");
    EXPECT_EQ(f.EDireccion->text(), "C/ Luna 3");
    EXPECT_FALSE(f.EAcuenta->isVisible());
    pruebas::Captura(f, "THCONTADO");

    f.EDenominacion->setFocus();
    f.EDenominacion->selectAll();
    // keyClicks types over the selection, so the edit holds only the new name.
    QTest::keyClicks(f.EDenominacion, "Compradora SL");
    // The trigger is added after the dialog has loaded, so only the save fails.
    RompeContado();
    QTest::mouseClick(f.BOk, Qt::LeftButton);
    // A failed save keeps the dialog visible and not accepted, with one message and the header
    // unchanged.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(Nombre(41), "Cliente Contado");

    empresa.ejecuta("drop trigger TPruebaContado");
    // The same typed name is saved once the trigger is gone, and the dialog is accepted.
    QTest::mouseClick(f.BOk, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Nombre(41), "Compradora SL");
    EXPECT_EQ(Contado("41", "N")[2], "Compradora SL");
    // The hidden, empty amount field gives an amount of 0.
    EXPECT_EQ(f.EntregaACuenta, 0.0);
}

}  // namespace
