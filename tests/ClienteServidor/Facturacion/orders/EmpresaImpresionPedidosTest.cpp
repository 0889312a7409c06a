// Printing of order documents on a company copy with the shipped order and quote designs: each kind
// printed to PDF and read back with pdftotext (order, quote, proforma, repair order), the lines that
// never print (invisible, clock-in articles), a reservation that prints nothing, a quote from a model
// with the long texts of its budget items, the partial quote prints and their formats, the print
// menu's typed format, the cash customer's form and the unfinished-document warning.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/orders/ImpresionPedidos.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaImpresionPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaImpresionPedidos() { CrearAlEmpezar = false; }
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        impresoras = pruebas::ImpresionPrueba("PedidoImpresion", [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        AlmacenDisenos almacen(DMFactu().DataFactu);
        const QString datos = pruebas::DatosPrueba();
        const struct {
            const char* documento;
            const char* fichero;
        } disenos[] = {{"Pedido", "Pedido.for"},
                       {"Presupuesto", "Presupuesto.for"},
                       {"Proforma", "Pedido.for"},
                       {"OrdenReparacion", "Pedido.for"}};
        for (const auto& d : disenos) {
            AlmacenDisenos::Importacion r;
            QString error;
            ASSERT_TRUE(almacen.Importa({"Ventas", d.documento, 1}, datos + d.fichero, r, &error)) << error.toStdString();
        }
        InsertaCliente(1, "Construcciones Ribera SL");
        InsertaArticulo("A1", "Tornillo largo", 10);
        InsertaArticulo("A2", "Tuerca oculta", 5);
        InsertaArticulo("FI1", "Hora de taller", 30);
        EjecutaConValores("update Articulos set Familia = 'Fichar' where CodigoArticulos = 'FI1'", {});
        InsertaArticulo("PA1", "Partida de obra", 0);
        TAp().Iva2 = 21;  // the VAT class the fixture's lines carry
        pdf = TIBFunciones::MisDocumentos() + "/PedidoImpresion.pdf";
    }
    void TearDown() override {
        for (TIBDataGet* d : {&DMPedidos().FTemCabPedidosVentas, &DMPedidos().FTemLinPedidosVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        ConPantallaPedidos::TearDown();
        EntornoImpresion::reinicia();
    }

    // A document of the kind with a visible line of A1 (2 x 10) and an invisible one of A2.
    void Documento(int documento, const char* columna, const QString& numero) {
        InsertaCabecera(documento, {{columna, numero}}, 1);
        EjecutaConValores("update CabPedidosVentas set FechaPedido = '2026-03-05' where Documento = :P1",
                          {fb::Value(documento)});
        InsertaLinea(documento, documento * 10 + 1, "A1", 2, 10);
        InsertaLinea(documento, documento * 10 + 2, "A2", 1, 5);
        EjecutaConValores("update LinPedidosVentas set Visible = 'No' where Primario = :P1",
                          {fb::Value(documento * 10 + 2)});
        Nombres();
    }
    // The documents keep their own copy of the names: the customer's and the articles'.
    void Nombres() {
        EjecutaConValores("update CabPedidosVentas C set Denominacion = (select Denominacion from Cuentas "
                          "where CodigoCuentas = C.Cliente)",
                          {});
        EjecutaConValores("update LinPedidosVentas L set Denominacion = (select Denominacion from Articulos "
                          "where CodigoArticulos = L.Articulo) where Articulo is not null",
                          {});
    }
    // Prints the current document with the navigator's button; the PDF's text, empty when none.
    QString Imprime() {
        QFile::remove(pdf);
        f().NDocumentosAlImprimir();
        return QFile::exists(pdf) ? pruebas::PdfATexto(pdf, true) : QString();
    }
    void Captura(const QString& nombre) {
        QTemporaryDir paginas;
        const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
        ASSERT_FALSE(pngs.isEmpty());
        QDir().mkpath(pruebas::CarpetaCapturas());
        const QString destino = QDir(pruebas::CarpetaCapturas()).filePath(nombre + ".png");
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(pngs.first(), destino));
    }

    // The shipped quote design again as format 1, its line amount without the money picture.
    void DisenoConImporteDeTexto() {
        QFile origen(pruebas::DatosPrueba() + "Presupuesto.for");
        ASSERT_TRUE(origen.open(QIODevice::ReadOnly));
        QByteArray datos = origen.readAll();
        const qsizetype campo = datos.indexOf("Importe<-TemLinPedidosVentas");
        ASSERT_GE(campo, 0);
        // Short strings with their length first, in a fixed room.
        const QByteArray euros("\x05" "Euros\0\0\0\0\0", 11);
        const qsizetype picture = datos.indexOf(euros, campo);
        ASSERT_GE(picture, 0);
        datos.replace(picture, euros.size(), QByteArray("\x0a" "SinPicture", 11));
        QTemporaryDir dir;
        const QString fichero = dir.filePath("Presupuesto.for");
        QFile destino(fichero);
        ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
        destino.write(datos);
        destino.close();
        AlmacenDisenos almacen(DMFactu().DataFactu);
        AlmacenDisenos::Importacion r;
        QString error;
        ASSERT_TRUE(almacen.Importa({"Ventas", "Presupuesto", 1}, fichero, r, &error)) << error.toStdString();
    }

    ImpresorasPrueba* impresoras = nullptr;
    int dialogos = 0;
    QString pdf;
};

// The plain rules of the print: design codes, formats, the four-digit year and the item amounts.
TEST(ImpresionPedidos, Reglas) {
    EXPECT_EQ(ImpresionPedidos::CodigoDiseno(TTipoPedido::Pedido), 2);
    EXPECT_EQ(ImpresionPedidos::CodigoDiseno(TTipoPedido::PresupuestoModelo), 15);
    EXPECT_EQ(ImpresionPedidos::CodigoDiseno(TTipoPedido::OrdenProduccion), 16);
    EXPECT_EQ(ImpresionPedidos::CodigoDiseno(TTipoPedido::Proforma), 17);
    EXPECT_EQ(ImpresionPedidos::CodigoDiseno(TTipoPedido::Reserva), 0);
    const int formatos[6] = {0, 0, 3, 4, 5, 0};
    EXPECT_EQ(ImpresionPedidos::Formato(TTipoPedido::Pedido, formatos, 0), 1);
    EXPECT_EQ(ImpresionPedidos::Formato(TTipoPedido::Presupuesto, formatos, 0), 3);
    EXPECT_EQ(ImpresionPedidos::Formato(TTipoPedido::Proforma, formatos, 2), 2);
    EXPECT_EQ(ImpresionPedidos::FormatoParte(0, 1), 8);
    EXPECT_EQ(ImpresionPedidos::FormatoParte(1, 2), 19);
    EXPECT_EQ(ImpresionPedidos::FormatoParte(2, 1), 7);
    EXPECT_EQ(ImpresionPedidos::FormatoParte(2, 3), 3);
    EXPECT_EQ(ImpresionPedidos::FechaConAno("05/03/14"), "05/03/2014");
    EXPECT_EQ(ImpresionPedidos::FechaConAno("05/03/2014"), "05/03/2014");
    EXPECT_EQ(ImpresionPedidos::ImportePartida("Si", 10, "0"), "Incluido   ");
    EXPECT_EQ(ImpresionPedidos::ImportePartida("No", 10, "2"), "Non compris");
    EXPECT_EQ(ImpresionPedidos::ImportePartida("", 1234.5, "0"), "1.234,50");
    EXPECT_EQ(ImpresionPedidos::ImportePartida("", 0, "0"), "");
}

// An order: header, its visible lines and the recomputed total; the invisible line never prints.
TEST_F(EmpresaImpresionPedidos, PedidoAPdf) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    Documento(1, "Pedido", "A00001");
    CreaFormulario(TTipoPedido::Pedido);
    mensajes->limpia();
    const QString texto = Imprime();
    ASSERT_FALSE(texto.isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_TRUE(texto.contains("PEDIDO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A00001")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Construcciones Ribera SL"));
    EXPECT_TRUE(texto.contains("Tornillo largo"));
    EXPECT_FALSE(texto.contains("Tuerca oculta"));
    // The invisible line is not printed but counts in the totals: 25,00 + 21 %.
    EXPECT_TRUE(texto.contains("30,25")) << texto.toStdString();
    EXPECT_EQ(mensajes->textos(), QStringList{"Total PEDIDO 30,25"});
    Captura("ImpresionPedido");
}

// Quote, proforma and repair order each by their own number and design; the repair order leaves
// out the clock-in articles and is printed without recomputing its totals.
TEST_F(EmpresaImpresionPedidos, CadaTipoConSuDiseno) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    Documento(1, "Presupuesto", "P00001");
    Documento(2, "Proforma", "F00001");
    Documento(3, "Orden", "R00001");
    InsertaLinea(3, 39, "FI1", 3, 30);
    const struct {
        TTipoPedido tipo;
        const char* titulo;
        const char* numero;
        int totales;  // boxes "Total PEDIDO"
    } casos[] = {{TTipoPedido::Presupuesto, "PRESUPUESTO", "P00001", 1},
                 {TTipoPedido::Proforma, "PEDIDO", "F00001", 1},
                 {TTipoPedido::OrdenReparacion, "PEDIDO", "R00001", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        CreaFormulario(c.tipo);
        mensajes->limpia();
        const QString texto = Imprime();
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Tornillo largo")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("Tuerca oculta"));
        EXPECT_FALSE(texto.contains("Hora de taller"));
        EXPECT_EQ(mensajes->textos().size(), c.totales) << mensajes->textos().join('\n').toStdString();
    }
    Captura("ImpresionOrdenReparacion");
}

// A reservation goes through the totals and prints nothing; a model is not printed here at all.
TEST_F(EmpresaImpresionPedidos, ReservaYModeloNoImprimen) {
    Documento(1, "Reserva", "S00001");
    Documento(2, "Modelo", "M00001");
    CreaFormulario(TTipoPedido::Reserva);
    mensajes->limpia();
    EXPECT_TRUE(Imprime().isEmpty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Total PEDIDO 30,25"});
    CreaFormulario(TTipoPedido::Modelo);
    mensajes->limpia();
    EXPECT_TRUE(Imprime().isEmpty());
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(dialogos, 0);
}

// A quote from a model prints its budget items with their own long texts: the first line as the
// description, the rest as free lines after it; items included print "Incluido".
TEST_F(EmpresaImpresionPedidos, PresupuestoDeModeloConTextosDePartidas) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    InsertaCabecera(1, {{"Presupuesto", "P00001"}}, 1);
    EjecutaConValores("update CabPedidosVentas set FechaPedido = '2026-03-05' where Documento = 1", {});
    EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Partida, Denominacion, Importe, Total, "
                      "Incluido, Visible) values (11, 1, 'PA1', 'Partida de obra', 0, 0, 'Si', 'Si')",
                      {});
    EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Partida, Denominacion, Importe, Total, "
                      "TipoIva, Visible) values (12, 1, 'PA1', 'Partida de obra', 150, 150, '0', 'Si')",
                      {});
    InsertaLinea(1, 13, "A1", 2, 10);  // an article line: only in the detailed print
    Nombres();
    // The amounts of budget items are texts ("Incluido"): the design's line amount has no picture.
    ASSERT_NO_FATAL_FAILURE(DisenoConImporteDeTexto());
    TextosPartidas t(DMProcesos());
    ASSERT_TRUE(t.GuardaLinea(11, {"Excavacion de zanja", "con retirada de tierras", "", "y relleno posterior"}));
    ASSERT_TRUE(t.GuardaLinea(12, {"Solera de hormigon"}));
    CreaFormulario(TTipoPedido::PresupuestoModelo);
    // The free lines are spread to the box width: compare with the blanks collapsed.
    const QString texto = Imprime().simplified();
    ASSERT_FALSE(texto.isEmpty());
    const qsizetype a = texto.indexOf("Excavacion de zanja");
    const qsizetype b = texto.indexOf("con retirada de tierras");
    const qsizetype c = texto.indexOf("y relleno posterior");
    const qsizetype d = texto.indexOf("Solera de hormigon");
    ASSERT_GE(a, 0) << texto.toStdString();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_TRUE(texto.contains("Incluido")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("150,00"));
    EXPECT_FALSE(texto.contains("Tornillo largo"));
    // Budget items numbered for the print.
    EXPECT_EQ(empresa.texto("select VariosA from LinPedidosVentas where Primario = 12"), "2");
    EXPECT_EQ(empresa.texto("select VariosA from LinPedidosVentas where Primario = 13"), "");
    Captura("ImpresionPresupuestoModelo");

    // "Imprimir Detalle": every line, for that print only.
    QFile::remove(pdf);
    for (QAction* a : f().actions())
        if (a->text() == "Imprimir Detalle") a->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(pruebas::PdfATexto(pdf, true).contains("Tornillo largo"));
    EXPECT_EQ(DMFactu().SacaItemCache("PISCINASDESGLOSADA"), "");
}

// The partial prints of a quote from a model use their own formats, kept until the next customer
// load; a normal print loads the customer and uses format 1 again.
TEST_F(EmpresaImpresionPedidos, PartesDelPresupuestoDeModelo) {
    Documento(1, "Presupuesto", "P00001");
    CreaFormulario(TTipoPedido::PresupuestoModelo);
    const auto accion = [this](const QString& caption) {
        for (QAction* a : f().actions())
            if (a->text() == caption) a->trigger();
    };
    accion("Listar Primera Página");
    EXPECT_EQ(f().Estado.FormatosCliente[2], 8);
    EXPECT_TRUE(impresoras->Trabajos.empty());  // no design 8
    accion("Listar Opcionales");
    EXPECT_EQ(f().Estado.FormatosCliente[2], 7);
    accion("Listar Última Página");
    EXPECT_EQ(f().Estado.FormatosCliente[2], 9);
    EXPECT_EQ(dialogos, 0);
    QFile::remove(pdf);
    f().NDocumentosAlImprimir();
    EXPECT_EQ(f().Estado.FormatosCliente[2], 0);  // the customer's own, none: printed with format 1
    EXPECT_EQ(dialogos, 1);
}

// The print menu's entries print the document as their kind with the typed format; a format that
// is no number is refused.
TEST_F(EmpresaImpresionPedidos, MenuDeImpresionConFormatoTecleado) {
    Documento(1, "Pedido", "A00001");
    EjecutaConValores("update CabPedidosVentas set Presupuesto = 'P00001' where Documento = 1", {});
    CreaFormulario(TTipoPedido::Pedido);
    QString respuesta = "1";
    QStringList preguntas;
    f().PideTexto = [&](const QString&, const QString& pregunta, QString& valor) {
        preguntas << pregunta;
        EXPECT_EQ(valor, "1");
        valor = respuesta;
        return true;
    };
    QAction* presupuesto = f().PMenuImprimir->findChild<QAction*>("ImprimePresupuesto1");
    ASSERT_TRUE(presupuesto);
    QFile::remove(pdf);
    presupuesto->trigger();
    EXPECT_EQ(preguntas, QStringList{"Número de Presupuesto ..."});
    ASSERT_TRUE(QFile::exists(pdf));
    if (pruebas::Hay("pdftotext")) {
        EXPECT_TRUE(pruebas::PdfATexto(pdf, true).contains("PRESUPUESTO"));
    }
    EXPECT_EQ(f().Estado.TipoPedido, TTipoPedido::Pedido);

    respuesta = "dos";
    mensajes->limpia();
    dialogos = 0;
    presupuesto->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato No Valido ..."});
    EXPECT_EQ(dialogos, 0);
    // A typed format without a design prints nothing.
    respuesta = "5";
    presupuesto->trigger();
    EXPECT_EQ(dialogos, 0);
}

// The counter customer's order asks for the buyer's data first; cancelled, nothing prints.
TEST_F(EmpresaImpresionPedidos, ClienteDeContado) {
    Documento(1, "Pedido", "A00001");
    OpVentas().CtaTpvCV = CuentaCliente(1);
    CreaFormulario(TTipoPedido::Pedido);
    int formas = 0;
    int resultado = QDialog::Rejected;
    f().EjecutaContado = [&](THCONTADO& d) {
        ++formas;
        EXPECT_EQ(d.DatosContado.Tipo, "P");
        EXPECT_EQ(d.TipoDocumento, 2);
        EXPECT_EQ(d.DatosContado.Documento, 1);
        return resultado;
    };
    f().NDocumentosAlImprimir();
    EXPECT_EQ(formas, 1);
    EXPECT_EQ(dialogos, 0);
    resultado = QDialog::Accepted;
    f().NDocumentosAlImprimir();
    EXPECT_EQ(formas, 2);
    EXPECT_EQ(dialogos, 1);
}

// A header or line still being edited is not printed.
TEST_F(EmpresaImpresionPedidos, DocumentoSinAcabar) {
    Documento(1, "Pedido", "A00001");
    CreaFormulario(TTipoPedido::Pedido);
    DMPedidos().FLinPedidosVentas.edit();
    mensajes->limpia();
    f().NDocumentosAlImprimir();
    EXPECT_EQ(mensajes->textos(), QStringList{"Acabe Documento ANTES de IMPRIMIR ..."});
    EXPECT_EQ(dialogos, 0);
    DMPedidos().FLinPedidosVentas.cancel();
}

}  // namespace
