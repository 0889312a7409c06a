// A line article that does not exist, for a tile firm: the sales screen offers the tile form (a
// stand-in here, the form itself lives with the prices) on an empty new article with the marked
// fields detached, the typed code (or the next code under the root) and the code locked; on OK the
// line takes the saved article, on cancel the column stays refused. Other firms get the article card.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"

namespace {

// What the article form is given: a code field and the detaching of the marked fields.
class FichaArticuloPrueba : public QDialog {
    Q_OBJECT
public:
    explicit FichaArticuloPrueba(QWidget* padre) : QDialog(padre), ECodigo(new QLineEdit(this)) {
        ECodigo->setObjectName(QStringLiteral("ECodigo"));
    }
    Q_INVOKABLE void DesconectaCamposMarcados() { desconectados = true; }
    QLineEdit* ECodigo;
    bool desconectados = false;
};

class EmpresaLineaAzulejo : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, QStringLiteral("Reformas Ribera"));
        InsertaArticulo(QStringLiteral("AZU0007"), QStringLiteral("Azulejo viejo"), 9);
        InsertaCabecera(2001, QStringLiteral("A00001"), QString(), 7);
        TAp().CadenciaArticulo = 4;
    }

    // The stand-in of that class: notes what it was shown, then saves the new article under the
    // code it holds (accepting) or closes with Cancel.
    void Ficha(const QString& clase, bool acepta) {
        temporal_.reset();  // the previous stand-in puts back what it replaced first
        temporal_ = std::make_unique<RegistroFormularios::Temporal>(clase, [this, acepta](QWidget* padre) -> QWidget* {
            auto* d = new FichaArticuloPrueba(padre);
            QTimer::singleShot(0, d, [this, acepta, d] {
                TIBDataGet& art = DMFactu().FArticulos;
                visto = QStringLiteral("%1|%2|%3|%4")
                            .arg(art.state() == fb::DataSetState::Insert ? "alta" : "otro")
                            .arg(art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed())
                            .arg(d->desconectados ? "desconectados" : "conectados")
                            .arg(d->ECodigo->isEnabled() ? "codigo libre" : "codigo fijo");
                if (!acepta) {
                    d->reject();
                    return;
                }
                art.fieldByName(QStringLiteral("Denominacion")).setString(QStringLiteral("Azulejo nuevo"));
                art.fieldByName(QStringLiteral("Tarifa1")).setFloat(14.5);
                art.fieldByName(QStringLiteral("Iva")).setString(QStringLiteral("21"));
                DMFactu().CodigoBusqueda = art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed();
                art.Graba();
                d->accept();
            });
            return d;
        });
    }

    std::unique_ptr<RegistroFormularios::Temporal> temporal_;
    QString visto;
};

TEST_F(EmpresaLineaAzulejo, ArticuloInexistenteSeDaDeAltaEnLaFichaQueToca) {
    const struct {
        const char* nombre;
        const char* azulejo;
        int raiz;
        const char* tecleado;
        const char* clase;
        bool acepta;
        const char* visto;  // what the form was given
        const char* linea;  // the line's article afterwards; empty: refused
    } casos[] = {
        {"azulejo con el código tecleado", "Si", 0, "AZNUEVO", "THAZULEJO", true,
         "alta|AZNUEVO|desconectados|codigo fijo", "AZNUEVO"},
        {"azulejo con el siguiente código de la raíz", "Si", 3, "AZU", "THAZULEJO", true,
         "alta|AZU0008|desconectados|codigo fijo", "AZU0008"},
        {"azulejo cancelado", "Si", 0, "AZOTRO", "THAZULEJO", false, "alta|AZOTRO|desconectados|codigo fijo", ""},
        {"sin azulejos, la ficha de artículos", "No", 0, "GRIFO9", "THARTICULOS", true,
         "alta|GRIFO9|desconectados|codigo fijo", "GRIFO9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        modulos->OpVentas().AzulejoCV = QLatin1String(c.azulejo);
        TAp().RaizArticulo = static_cast<quint16>(c.raiz);
        Ficha(QLatin1String(c.clase), c.acepta);
        visto.clear();
        mensajes->limpia();
        mensajes->respuestas = {core::Respuesta::Ok};

        f().AbreCabecerasAlbaran();
        TIBGridGet& lin = *f().BLinVentas;
        TIBDataGet& ds = DMFactu().FLinVentas;
        lin.InsertaLinea();
        ASSERT_EQ(ds.state(), fb::DataSetState::Insert) << mensajes->textos().join(" | ").toStdString();
        lin.SetSelectedIndex(lin.IndiceColumna(QStringLiteral("Articulo")));
        ds.fieldByName(QStringLiteral("Articulo")).setString(QLatin1String(c.tecleado));
        lin.TextoEdicion = QLatin1String(c.tecleado);
        lin.Valid = true;
        const bool valida = lin.ValidaCampo();

        EXPECT_EQ(mensajes->textos().value(0), "Articulo No Existe, Desea Ud. darlo de Alta ...");
        EXPECT_EQ(visto, QLatin1String(c.visto));
        const QString linea = QLatin1String(c.linea);
        EXPECT_EQ(valida, !linea.isEmpty());
        if (!linea.isEmpty()) {
            // Validated again: the line is the saved article's, priced from it.
            EXPECT_EQ(ds.fieldByName(QStringLiteral("Articulo")).asString().trimmed(), linea);
            EXPECT_EQ(ds.fieldByName(QStringLiteral("Denominacion")).asString().trimmed(), "Azulejo nuevo");
            EXPECT_EQ(empresa.numero("select count(*) from Articulos where CodigoArticulos = '" + linea + "'"), 1);
        } else {
            EXPECT_EQ(empresa.numero("select count(*) from Articulos where CodigoArticulos = '" +
                                     QLatin1String(c.tecleado) + "'"),
                      0);
        }
        lin.CancelaEdicion();
    }
}

}  // namespace

#include "LineaAzulejoTest.moc"
