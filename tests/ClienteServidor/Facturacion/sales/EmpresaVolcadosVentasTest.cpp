// Taking out, recovering and receiving sales documents from the sales screen on a copy of the
// template company: an invoice written to the dump and read back (refused while its number is in
// use in the period, whole once it is not), and the lines of "Ventas.Ext" appended to the document
// on screen all or none, refusing a locked document and a missing or broken file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtNumeric>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/VolcadosVentas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/DocumentoVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;
// Used by the cases of RecibeVentasTodoONada that put an infinite amount in a record.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One "Ventas.Ext" record as the other installation writes it: the line part at its offsets, the
// rest (header and customer) filled with something that is not read.
struct RegistroPrueba {
    // Each text is written as one length byte followed by its Latin-1 bytes, so a value such as
    // "ñ" survives but must fit in Latin-1.
    QString fecha, albaran, articulo, denominacion, texto, tipoIva, referencia;
    // The doubles default to zero. Brace initialisation fills the members in declaration order:
    // the seven texts, then unidades, totalUnidades, precio, iva.
    double unidades = 0, totalUnidades = 0, precio = 0, iva = 0;

    QByteArray Bytes() const {
        // The record starts as TamanoRegistro filler bytes, so every byte outside the fields
        // written below holds 'x'.
        QByteArray r(ventas::VolcadosVentas::TamanoRegistro, 'x');
        const auto texto_ = [&r](int desde, const QString& t) {
            const QByteArray b = t.toLatin1();
            r[desde] = static_cast<char>(b.size());
            std::memcpy(r.data() + desde + 1, b.constData(), static_cast<size_t>(b.size()));
        };
        const auto real = [&r](int desde, double v) {
            // The IEEE bits of the double are written as eight little-endian bytes, whatever the
            // byte order of the machine running the test.
            qToLittleEndian<quint64>(std::bit_cast<quint64>(v), r.data() + desde);
        };
        // Fixed offsets inside the record. Fecha at 3056 leaves five bytes before albaran at 3061:
        // the length byte and four characters, as in "0403".
        texto_(3056, fecha);
        texto_(3061, albaran);
        texto_(3072, articulo);
        texto_(3093, denominacion);
        texto_(3166, texto);
        real(3320, unidades);
        real(3400, totalUnidades);
        real(3424, precio);
        real(3472, iva);
        texto_(3496, tipoIva);
        texto_(3828, referencia);
        return r;
    }
};

class EmpresaVolcadosVentas : public pruebas::ConDocumentoVentas {
protected:
    // Invoice F00001 (document 2001) has two lines of its own. Document 2002 is a delivery note
    // without an invoice.
    void SetUp() override {
        ConDocumentoVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo blanco", 12.5);
        InsertaArticulo("AZ02", "Azulejo negro", 20);
        InsertaArticuloTextos();
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaCabecera(2002, "A00002", "", 7);
        InsertaLinea(2001, 1, "AZ01", 2, 12.5);
        InsertaLinea(2001, 2, "AZ02", 1, 20);
        // The generators are moved so the rows the tests create are predictable: received lines
        // come out as 101 and 102, and a recovered header comes out as document 3001.
        empresa.ejecuta("set generator GeLinVentas to 100");
        empresa.ejecuta("set generator GeCabVentas to 3000");
        // Files left by an earlier run are removed, so each test starts without a dump or a
        // Ventas.Ext.
        QFile::remove(ventasExt());
        QFile::remove(TDMProcesos::FicheroVolcado("UnaFactura.Txt"));
        Abre("F00001");
    }
    // The menu action is found by its caption. When it is missing the failure is recorded and the
    // test carries on.
    void Lanza(const char* caption) {
        if (QAction* a = Accion(QString::fromUtf8(caption))) return a->trigger();
        ADD_FAILURE() << "sin acción " << caption;
    }
    static QString ventasExt() { return QDir(FuncionesFicheros::MisCompartidos()).filePath("Ventas.Ext"); }
    // Truncate is used so a longer earlier file leaves no bytes behind the new data.
    static void Escribe(const QByteArray& datos) {
        QDir().mkpath(FuncionesFicheros::MisCompartidos());
        QFile f(ventasExt());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    FilasTexto Lineas(int documento) {
        return Filas(QString("select Primario, Periodo, Fecha, Albaran, Articulo, Denominacion, Texto, Unidades, "
                             "Precio, Iva, TipoIva, Referencia from LinVentas where Documento = %1 order by Primario")
                         .arg(documento));
    }
    // Two records, the second with one amount changed.
    static QByteArray ConReal(double RegistroPrueba::*campo, double valor) {
        // The first record is valid. The copy has one member changed through the pointer to
        // member, so the error is met at record 2 after record 1 has been handled, which shows
        // that record 1 is undone too.
        RegistroPrueba a{"0403", "T00017", "AZ02", "Azulejo negro mate", "Lote 4", "1", "R-9", 3, 3, 19.5, 21};
        RegistroPrueba b = a;
        b.*campo = valor;
        return a.Bytes() + b.Bytes();
    }
    static QByteArray DosRegistros() {
        RegistroPrueba a{"0403", "T00017", "AZ02", "Azulejo negro mate", "Lote 4", "1", "R-9", 3, 3, 19.5, 21};
        // The second record has article "$", zero amounts and an empty VAT type. It is stored with
        // a null TipoIva.
        RegistroPrueba b{"0503", "T00018", "$", "Texto", "Portes pagados", "", "", 0, 0, 0, 0};
        return a.Bytes() + b.Bytes();
    }
};

TEST_F(EmpresaVolcadosVentas, SacarSoloFacturas) {
    // The screen moves to delivery note A00002, whose header has no invoice. Taking it out is
    // refused and no dump file is written.
    Abre("F00001");
    m().AlbaranActual = "A00002";
    f().AbreCabecerasAlbaran();
    ASSERT_TRUE(m().FCabVentas.fieldByName("Factura").asString().trimmed().isEmpty());
    Lanza("Sacar 1 Documento Venta");
    EXPECT_EQ(mensajes->textos(), QStringList{"Solo Saca Facturas ..."});
    EXPECT_FALSE(QFile::exists(TDMProcesos::FicheroVolcado("UnaFactura.Txt")));
}

// Taken out, the invoice cannot come back while its number is in use in the period; once deleted
// it comes back whole, with its numbers, and the screen reopens by invoice.
TEST_F(EmpresaVolcadosVentas, SacarYRecuperarFactura) {
    // Ok answers the confirmation. The messages are therefore that question followed by the
    // success notice.
    mensajes->respuestas = {core::Respuesta::Ok};
    Lanza("Sacar 1 Documento Venta");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de Sacar Factura F00001",
                                               QString::fromUtf8("Operación Ocurrida Satisfactoriamente ...")}));
    ASSERT_TRUE(QFile::exists(TDMProcesos::FicheroVolcado("UnaFactura.Txt")));

    // No to the question: nothing read.
    mensajes->limpia();
    // Cancel answers the recovery question, so the dump is not read and only the question is
    // shown.
    mensajes->respuestas = {core::Respuesta::Cancel};
    Lanza("Recupera 1 Documento Venta");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Recuperar Factura .."});

    mensajes->limpia();
    // Document 2001 still holds F00001 in the period, so recovery is refused with an error as the
    // second message. Both tables keep their two rows.
    Lanza("Recupera 1 Documento Venta");
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(mensajes->mensajes[1].texto, "La Factura F00001 ya existe en el Periodo " + TAp().Periodo +
                                               ", no se ha recuperado nada ...");
    EXPECT_EQ(Filas("select count(*) from CabVentas"), FilasTexto{"2"});
    EXPECT_EQ(Filas("select count(*) from LinVentas"), FilasTexto{"2"});

    // Lines are deleted before their header.
    empresa.ejecuta("delete from LinVentas where Documento = 2001");
    empresa.ejecuta("delete from CabVentas where Documento = 2001");
    mensajes->limpia();
    Lanza("Recupera 1 Documento Venta");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de Recuperar Factura ..",
                                               QString::fromUtf8("Operación Ocurrida Satisfactoriamente ...")}));
    // The recovered header takes document 3001 from the generator set in SetUp. Its invoice,
    // delivery note and date come back from the dump.
    EXPECT_EQ(Filas("select Documento, Factura, Albaran, FechaDocumento from CabVentas where Factura = 'F00001'"),
              FilasTexto{"3001|F00001|A00001|0503"});
    EXPECT_EQ(Filas("select Articulo, Unidades, Precio from LinVentas where Documento = 3001 order by Primario"),
              (FilasTexto{"AZ01|2|12.5", "AZ02|1|20"}));
    EXPECT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
}

TEST_F(EmpresaVolcadosVentas, RecibeVentasAnadeLasLineasAlDocumento) {
    Escribe(DosRegistros());
    Lanza("Recibe Ventas");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    // After the document's own lines, whatever customer or number the records carried.
    EXPECT_EQ(Lineas(2001), (FilasTexto{
                                "1|" + TAp().Periodo.toStdString() + "|null|null|AZ01|Articulo AZ01|null|2|12.5|21|2|null",
                                "2|" + TAp().Periodo.toStdString() + "|null|null|AZ02|Articulo AZ02|null|1|20|21|2|null",
                                "101|" + TAp().Periodo.toStdString() +
                                    "|0403|T00017|AZ02|Azulejo negro mate|Lote 4|3|19.5|21|1|R-9",
                                "102|" + TAp().Periodo.toStdString() + "|0503|T00018|$|Texto|Portes pagados|0|0|0|null|null",
                            }));
    // Worked out as the screen does, and the totals show them.
    EXPECT_EQ(Filas("select Importe from LinVentas where Primario = 101"), FilasTexto{"58.5"});
    // The totals on screen equal the stored ones: 25 (2 × 12.5) + 20 + 58.5 = 103.5.
    EXPECT_DOUBLE_EQ(m().FTotVentas.fieldByName("Importes").asFloat(),
                     empresa.numero("select Importes from TotVentas where Documento = 2001"));
    EXPECT_DOUBLE_EQ(m().FTotVentas.fieldByName("Importes").asFloat(), 25 + 20 + 58.5);
    EXPECT_EQ(m().FLinVentas.recordCount(), 4);
    pruebas::Captura(f(), "VentasRecibeVentas");

    // Received twice, added twice.
    Lanza("Recibe Ventas");
    // Nothing stops a repeat: two more lines make six.
    EXPECT_EQ(Lineas(2001).size(), 6u);
}

TEST_F(EmpresaVolcadosVentas, RecibeVentasFicheroVacioSoloRefrescaTotales) {
    Escribe(QByteArray());
    // The stored total is set by hand to 1234. The screen showing 1234 rather than 25 + 20 = 45
    // proves the totals are reread, not recalculated from the lines.
    empresa.ejecuta("update TotVentas set Importes = 1234 where Documento = 2001");
    Lanza("Recibe Ventas");
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(Lineas(2001).size(), 2u);
    EXPECT_DOUBLE_EQ(m().FTotVentas.fieldByName("Importes").asFloat(), 1234);
}

// Whatever stops it, the document keeps exactly the lines it had and the user is told.
TEST_F(EmpresaVolcadosVentas, RecibeVentasTodoONada) {
    // The trigger refuses the insert of T00018, which is the second record of DosRegistros. The
    // first line has already been inserted by then and must be undone.
    empresa.ejecuta("create exception ENoSeGraba 'No se graba la linea'");
    empresa.ejecuta("create trigger TFallaLinea for LinVentas before insert as begin "
                    "if (new.Albaran = 'T00018') then exception ENoSeGraba; end");
    // The denominacion has 61 characters, and the expected message names that length.
    RegistroPrueba largo{"0403", "T00019", "AZ01", QString(61, 'D'), "", "1", "", 1, 1, 1, 21};
    struct Caso {
        const char* que;
        std::function<void()> prepara;
        const char* dice;
    };
    const Caso casos[] = {
        {"sin fichero", [] {}, "Error de Entrada/Salida"},
        {"linea rechazada", [] { Escribe(DosRegistros()); }, "No se graba la linea"},
        {"registro partido", [] { Escribe(DosRegistros().left(7000)); }, "registros completos"},
        {"texto demasiado largo", [&] { Escribe(largo.Bytes()); }, "Denominacion de 61 caracteres"},
        // Amounts that are no numbers, in the second record so that the first is undone too.
        {"precio NaN", [&] { Escribe(ConReal(&RegistroPrueba::precio, qQNaN())); },
         "Importe Incorrecto ...\nRegistro 2 de Ventas.Ext, Precio: no es un número"},
        {"unidades infinitas", [&] { Escribe(ConReal(&RegistroPrueba::unidades, kInf)); },
         "Importe Incorrecto ...\nRegistro 2 de Ventas.Ext, Unidades: infinito"},
        {"iva menos infinito", [&] { Escribe(ConReal(&RegistroPrueba::iva, -kInf)); }, "Iva: infinito"},
        {"1e300", [&] { Escribe(ConReal(&RegistroPrueba::totalUnidades, 1e300)); },
         "TotalUnidades: 1.0000000000000001e+300"},
        {"demasiadas cifras", [&] { Escribe(ConReal(&RegistroPrueba::precio, 12345678901234567.0)); },
         "Precio: 12345678901234568"},
        {"cada importe cabe, su producto no", [&] {
             // Each amount is a finite 1e10, but units times price is 1e20, which the import
             // refuses.
             RegistroPrueba r{"0403", "T00019", "AZ01", "", "", "1", "", 1e10, 1e10, 1e10, 21};
             // The valid first record of DosRegistros is followed by this one, so the refusal
             // again comes at record 2.
             Escribe(DosRegistros().left(ventas::VolcadosVentas::TamanoRegistro) + r.Bytes());
         }, "Importe Incorrecto ...\nRegistro 2 de Ventas.Ext, "},
        {"29/02 de un año que no lo tiene", [&] {
             // The date "2902" names 29 February. It is refused for the period's year, and the
             // message quotes the raw text.
             RegistroPrueba r{"2902", "T00019", "AZ01", "", "", "1", "", 1, 1, 1, 21};
             Escribe(DosRegistros().left(ventas::VolcadosVentas::TamanoRegistro) + r.Bytes());
         }, "Fecha Incorrecta ...\nRegistro 2 de Ventas.Ext: 2902"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The file is removed before each case, so "sin fichero" really finds none and no case
        // sees the previous case's data.
        QFile::remove(ventasExt());
        c.prepara();
        mensajes->limpia();
        Lanza("Recibe Ventas");
        // Exactly one message per case, and it is an error. No confirmation or success notice
        // comes with it.
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains(QString::fromUtf8(c.dice)))
            << mensajes->mensajes[0].texto.toStdString();
        // Both the stored lines and the lines on screen stay at the original two.
        EXPECT_EQ(Lineas(2001).size(), 2u);
        EXPECT_EQ(m().FLinVentas.recordCount(), 2);
    }
}

TEST_F(EmpresaVolcadosVentas, RecibeVentasRespetaElBloqueo) {
    Escribe(DosRegistros());
    // Marking the totals as posted makes the document locked. The assert checks the lock before
    // the import is tried.
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 2001");
    ASSERT_NE(ventas::BloqueoDocumento(2001), ventas::BloqueoVentas::Libre);
    Lanza("Recibe Ventas");
    // The single message is the refusal, and no line is added.
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(Lineas(2001).size(), 2u);
}

// The records are parsed directly, with no database or screen. Reading the second of two identical
// records checks that each record starts at a multiple of TamanoRegistro.
TEST(VolcadosVentas, LeeLosCamposDeCadaRegistro) {
    RegistroPrueba r{"3112", "B12345", "ART-7", QString::fromUtf8("Baldosa año"), "", "3", "REF0000001", 1.25, 2.5,
                     -7.75, 10};
    const auto leidos = ventas::VolcadosVentas::LeeRegistros(r.Bytes() + r.Bytes());
    ASSERT_EQ(leidos.size(), 2u);
    const ventas::TRegistroVentasExt& l = leidos[1];
    EXPECT_EQ(l.Fecha, "3112");
    EXPECT_EQ(l.Albaran, "B12345");
    EXPECT_EQ(l.Articulo, "ART-7");
    // The "ñ" goes through Latin-1 both ways unchanged.
    EXPECT_EQ(l.Denominacion, QString::fromUtf8("Baldosa año"));
    EXPECT_EQ(l.Texto, "");
    EXPECT_EQ(l.TipoIva, "3");
    EXPECT_EQ(l.Referencia, "REF0000001");
    EXPECT_EQ(l.Unidades, 1.25);
    EXPECT_EQ(l.TotalUnidades, 2.5);
    EXPECT_EQ(l.Precio, -7.75);
    EXPECT_EQ(l.Iva, 10);
    // Empty input gives no records rather than an error.
    EXPECT_TRUE(ventas::VolcadosVentas::LeeRegistros(QByteArray()).empty());
}

}  // namespace
