// The order document file on a company copy: what is written, checked against plain SQL by a split
// of its own; a value that cannot travel refused by name; receiving creates the document under new
// keys once, skips a document whose own quote number is here, and writes nothing when a name is
// not a column here.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "ClienteServidor/Facturacion/negocio/pedidos/DocumentoPedidosExt.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// A file line read without the code under test: split at "#", then at the first "|".
QMap<QString, QString> Partes(const QString& linea) {
    QMap<QString, QString> m;
    for (const QString& item : linea.split('#', Qt::SkipEmptyParts)) {
        const int barra = item.indexOf('|');
        const QString nombre = item.left(barra).toUpper();
        if (barra > 0 && !m.contains(nombre)) m.insert(nombre, item.mid(barra + 1));
    }
    return m;
}

class EmpresaDocumentoPedidosExt : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                        "values( '430000001', 1, 'CLI', 'Cliente Uno' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Articulo Uno' )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Cliente, Codigo, Denominacion, Presupuesto, Fecha, "
                        "Total ) values( 5010, '430000001', 1, 'Cliente Uno', 'P00007', '0503', 1234.5 )");
        // A line of an article, one of nothing known (not carried), and a product line of A1.
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion, Unidades, Precio ) "
                        "values( 100, 5010, 'A1', 'Articulo Uno', 2.5, 10 )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Denominacion, Unidades ) "
                        "values( 101, 5010, 'Sin Ficha', 1 )");
        ruta = empresa.carpeta().fichero("PedidosVentas.Ext");
    }

    QStringList Escribe() {
        const auto e = DocumentoPedidosExt::Extrae(empresa.db(), 5010, 1);
        DocumentoPedidosExt::Escribe(ruta, e.Lineas);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.endsWith("\r\n"));
        return texto.split("\r\n", Qt::SkipEmptyParts);
    }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }

    QString ruta;
};

TEST_F(EmpresaDocumentoPedidosExt, ElFicheroLlevaCadaFilaConSusColumnas) {
    const QStringList lineas = Escribe();
    ASSERT_EQ(lineas.size(), 1);  // the line of no known article is not carried
    const QMap<QString, QString> p = Partes(lineas.first());
    EXPECT_EQ(p.value("CV_PRESUPUESTO"), Texto("select Presupuesto from CabPedidosVentas where Documento = 5010"));
    EXPECT_EQ(p.value("CV_DOCUMENTO"), "5010");
    EXPECT_EQ(p.value("CV_TOTAL"), "1234,5");
    EXPECT_EQ(p.value("LV_PRIMARIO"), "100");
    EXPECT_EQ(p.value("LV_UNIDADES"), "2,5");
    EXPECT_EQ(p.value("AR_DENOMINACION"), "Articulo Uno");
    EXPECT_EQ(p.value("VC_DENOMINACION"), "Cliente Uno");
    EXPECT_EQ(p.value("DOCUMENTOGENERAL"), "5010");
    EXPECT_TRUE(p.contains("LV_PRODUCTO"));
    EXPECT_TRUE(p.value("LV_PRODUCTO").isEmpty());
    // Every column of the four sources travels.
    const double columnas = Numero("select count(*) from rdb$relation_fields where rdb$relation_name in "
                                   "( 'CABPEDIDOSVENTAS', 'LINPEDIDOSVENTAS', 'ARTICULOS', 'VCLIENTES' )");
    EXPECT_EQ(p.size(), columnas + 1);
}

TEST_F(EmpresaDocumentoPedidosExt, UnValorConSeparadorSeRechazaPorSuNombreSinTocarElFichero) {
    Escribe();
    QFile antes(ruta);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray contenido = antes.readAll();
    antes.close();
    for (const char* valor : {"A|B", "A#B"}) {
        empresa.ejecuta(QString("update LinPedidosVentas set Denominacion = '%1' where Primario = 100").arg(valor));
        try {
            DocumentoPedidosExt::Extrae(empresa.db(), 5010, 1);
            ADD_FAILURE() << "aceptado: " << valor;
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().contains("LV_DENOMINACION")) << e.message().toStdString();
        }
    }
    QFile despues(ruta);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_EQ(despues.readAll(), contenido);
}

TEST_F(EmpresaDocumentoPedidosExt, SeRecibeUnaVezConClavesNuevasYElPresupuestoPresenteSeOmite) {
    Escribe();
    // Its own quote number is here: nothing is made and nothing said.
    auto r = DocumentoPedidosExt::Recupera(empresa.db(), ruta);
    EXPECT_EQ(r.Documentos, 0);
    EXPECT_EQ(r.Omitidos, 1);
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas"), 1);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // As on another installation: the quote is not here.
    empresa.ejecuta("update CabPedidosVentas set Presupuesto = 'P00099' where Documento = 5010");
    r = DocumentoPedidosExt::Recupera(empresa.db(), ruta);
    EXPECT_EQ(r.Documentos, 1);
    EXPECT_EQ(r.Lineas, 1);
    const double nuevo = Numero("select Documento from CabPedidosVentas where Presupuesto = 'P00007'");
    EXPECT_NE(nuevo, 0);
    EXPECT_NE(nuevo, 5010);
    EXPECT_EQ(Texto("select Cliente || '/' || Fecha from CabPedidosVentas where Presupuesto = 'P00007'"),
              "430000001/0503");
    EXPECT_DOUBLE_EQ(Numero("select Total from CabPedidosVentas where Presupuesto = 'P00007'"), 1234.5);
    EXPECT_EQ(Numero(QString("select count(*) from LinPedidosVentas where Documento = %1 and Primario <> 100 and "
                             "Unidades = 2.5 and Producto is null")
                         .arg(nuevo)),
              1);

    // Read twice: the quote received the first time stops the second.
    r = DocumentoPedidosExt::Recupera(empresa.db(), ruta);
    EXPECT_EQ(r.Documentos, 0);
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where Presupuesto = 'P00007'"), 1);
}

TEST_F(EmpresaDocumentoPedidosExt, SinNumeroDePresupuestoSeRecibeYUnaLineaDobleSoloUnaVez) {
    // A product that is also an article: the line matches two rows of the article file.
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'P1', 'Producto Uno' )");
    empresa.ejecuta("update LinPedidosVentas set Producto = 'P1' where Primario = 100");
    empresa.ejecuta("update CabPedidosVentas set Presupuesto = null, Pedido = 'A00001' where Documento = 5010");
    const QStringList lineas = Escribe();
    EXPECT_EQ(lineas.size(), 2);
    const auto r = DocumentoPedidosExt::Recupera(empresa.db(), ruta);
    EXPECT_EQ(r.Documentos, 1);
    EXPECT_EQ(r.Lineas, 1);
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where Pedido = 'A00001'"), 2);
}

TEST_F(EmpresaDocumentoPedidosExt, UnNombreQueNoEsColumnaAquiNoDejaNada) {
    QStringList lineas = Escribe();
    empresa.ejecuta("update CabPedidosVentas set Presupuesto = 'P00099' where Documento = 5010");
    lineas[0] += "LV_NOEXISTE|1#";
    DocumentoPedidosExt::Escribe(ruta, lineas);
    try {
        DocumentoPedidosExt::Recupera(empresa.db(), ruta);
        ADD_FAILURE() << "recibido";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("LV_NOEXISTE")) << e.message().toStdString();
    }
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas"), 1);
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas"), 2);
    EXPECT_THROW(DocumentoPedidosExt::Recupera(empresa.db(), ruta + ".no"), fb::Error);
}

}  // namespace
