// The mail queue and the synchronisation rows on the template company: a new mail with its body
// and attachments, a rewritten one, the failures that must not leave a mail claiming what it does
// not have, and the rows that pass a master change on to the warehouses.
#include <QFile>
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/REMail.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaCorreoTest : public pruebas::ParametrosPrueba {
protected:
    // CodigoUsuario is fixed to 3 before any mail is stored.
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().CodigoUsuario = 3;
    }

    // Writes the bytes to a file in the company folder and returns its path. The QFile closes when
    // it goes out of scope, so the content is on disk before the queue reads it.
    QString Fichero(const QString& nombre, const QByteArray& datos) {
        const QString ruta = empresa.carpeta().fichero(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return ruta;
    }
    // A complete mail with no body, no attachments and no key. The creation date is dd/MM/yyyy
    // text.
    static TREMail Correo() {
        TREMail c;
        c.Naturaleza = "E";
        c.Nemotecnico = "FACTURAS";
        c.FechaCreacion = "05/03/2026";
        c.Origen = "ventas@azulejos.es";
        c.Destino = "compras@ceramicas.es";
        c.Copia = "copia@azulejos.es";
        c.Asunto = "Factura A-12";
        c.Vigencia = 30;
        return c;
    }
    // The columns the queue writes, joined by "|"; the body and Adjunto1 as text, "<null>" for none.
    QString Fila(qint64 clave) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql("select * from Correo where Primario = :P");
        s.param("P").setInteger(clave);
        s.execQuery();
        QStringList r;
        if (!s.eof())
            for (const char* c : {"Naturaleza", "Nemotecnico", "FechaCreacion", "FechaEnvio", "Origen", "Destino",
                                  "Copia", "Asunto", "Texto", "Vigencia", "Adjunto1", "Nombre"}) {
                const fb::Value& v = s.field(c);
                r << (v.isNull()                ? QString("<null>")
                      : v.isDateTime()          ? v.asDateTime().toString("dd/MM/yyyy")
                      : v.isBytes()             ? QString::fromUtf8(v.asBytes())
                                                : v.asString().trimmed());
            }
        t.commit();
        return r.join('|');
    }
    // The attachment file names stored under the mail's key as text, in insertion order.
    QStringList Adjuntos(qint64 clave) {
        return Columna("select NombreFichero from Graficos where TipoGrafico = 'Correos' and Descripcion = '" +
                       QString::number(clave) + "' order by Primario");
    }
};

TEST_F(EmpresaCorreoTest, UnCorreoNuevoConCuerpoYDosAdjuntos) {
    TREMail c = Correo();
    c.Texto = Fichero("cuerpo.txt", "Adjuntamos la factura.\r\nSaludos");
    const QStringList ficheros{Fichero("A-12.pdf", "%PDF-1.4"), Fichero("albaran.txt", "albarán")};
    // The second argument is 3 for new mails here, 2 for the rewrite below and 1 in the failing
    // call.
    const qint64 clave = DMProcesos().GrabaCorreo(c, 3, &ficheros);

    EXPECT_GT(clave, 0);
    // The body file's content, CRLF included, goes into Texto, and Adjunto1 reads "Ficheros". The
    // files themselves are stored separately in Graficos.
    EXPECT_EQ(Fila(clave), "E|FACTURAS|05/03/2026|<null>|ventas@azulejos.es|compras@ceramicas.es|copia@azulejos.es|"
                           "Factura A-12|Adjuntamos la factura.\r\nSaludos|30|Ficheros|");
    EXPECT_EQ(Adjuntos(clave), (QStringList{"A-12.pdf", "albaran.txt"}));

    // A second new mail takes another key; without body or files both stay null.
    const qint64 otra = DMProcesos().GrabaCorreo(Correo(), 3);
    EXPECT_NE(otra, clave);
    EXPECT_EQ(Fila(otra), "E|FACTURAS|05/03/2026|<null>|ventas@azulejos.es|compras@ceramicas.es|copia@azulejos.es|"
                          "Factura A-12|<null>|30|<null>|");
    EXPECT_TRUE(Adjuntos(otra).isEmpty());
    EXPECT_FALSE(DMTablas().FCorreo.TRSQLInterno.active());
}

TEST_F(EmpresaCorreoTest, ReescribirUnCorreoConservaSusAdjuntosYAnadeLosNuevos) {
    const QStringList uno{Fichero("uno.pdf", "1")};
    TREMail c = Correo();
    c.Primario = DMProcesos().GrabaCorreo(c, 3, &uno);
    c.Asunto = "Factura A-12 (corregida)";
    c.FechaEnvio = "06/03/2026";
    const QStringList dos{Fichero("dos.pdf", "2")};
    // Rewriting returns the same key and updates the subject and send date.
    EXPECT_EQ(DMProcesos().GrabaCorreo(c, 2, &dos), c.Primario);

    EXPECT_EQ(Fila(c.Primario), "E|FACTURAS|05/03/2026|06/03/2026|ventas@azulejos.es|compras@ceramicas.es|"
                                "copia@azulejos.es|Factura A-12 (corregida)|<null>|30|Ficheros|");
    // The rewrite keeps the earlier attachment and appends the new one after it.
    EXPECT_EQ(Adjuntos(c.Primario), (QStringList{"uno.pdf", "dos.pdf"}));
    // The rewrite must not add a second row to the queue.
    EXPECT_EQ(Columna("select count(*) from Correo"), QStringList{"1"});
}

TEST_F(EmpresaCorreoTest, UnCorreoQueNoSePuedeCompletarNoQuedaEnLaCola) {
    const QStringList falta{empresa.carpeta().fichero("no-existe.pdf")};
    TREMail sinCuerpo = Correo();
    sinCuerpo.Texto = empresa.carpeta().fichero("no-existe.txt");
    // A missing attachment, a missing body file and mode 1 each throw.
    EXPECT_THROW(DMProcesos().GrabaCorreo(Correo(), 3, &falta), fb::Error);
    EXPECT_THROW(DMProcesos().GrabaCorreo(sinCuerpo, 3), fb::Error);
    EXPECT_THROW(DMProcesos().GrabaCorreo(Correo(), 1), fb::Error);
    // After the failures neither Correo nor Graficos holds a row, so no half-stored mail stays
    // queued.
    EXPECT_EQ(Columna("select count(*) from Correo"), QStringList{"0"});
    EXPECT_EQ(Columna("select count(*) from Graficos where TipoGrafico = 'Correos'"), QStringList{"0"});
}

TEST_F(EmpresaCorreoTest, LasFilasDeSincronizacionVanATodosLosAlmacenesDesdeElPrimero) {
    const struct {
        qint32 origen, destino;
        quint16 almacenes;
        QStringList filas;
    } casos[] = {
        {1, 2, 3, {"1|1|I|Articulos|AZ-20", "1|2|I|Articulos|AZ-20", "1|3|I|Articulos|AZ-20"}},
        {1, 2, 0, {}},
        {2, 1, 3, {"2|1|I|Articulos|AZ-20"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.almacenes);
        // The table is cleared for each case so the query sees only that case's rows.
        empresa.ejecuta("delete from Sincroniza");
        TAp().NumeroAlmacenes = c.almacenes;
        TSincroniza d;
        d.Origen = c.origen;
        d.Destino = c.destino;
        d.Operacion = "I";
        d.Tabla = "Articulos";
        d.Codigo = "AZ-20";
        DMProcesos().GrabaSincroniza(d);
        EXPECT_EQ(Columna("select Origen || '|' || Destino || '|' || Operacion || '|' || Tabla || '|' || Codigo "
                          "from Sincroniza order by Primario"),
                  c.filas);
    }
    // The sync dataset's transaction must be closed after the last store.
    EXPECT_FALSE(DMTablas().FSincroniza.TRSQLInterno.active());
}

}  // namespace
