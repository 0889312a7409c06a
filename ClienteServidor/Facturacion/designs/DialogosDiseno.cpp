/*
 * Opens the designer's property dialogs for fields, texts, graphics and boxes on one path: each
 * public function runs its work as a labelled shell command, builds the dialog on `padre`, has it
 * `Prepara` from the object, and hands it to `Muestra`. Fields and texts also get the design
 * context. `Muestra` titles the dialog, sizes it, places it through `Situa` and runs it modally.
 */
#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"

#include <QSize>

#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCAMPOS.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCUADROS.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESGRAFICO.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESTEXTOS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

namespace {

// Placed, given its caption and shown modally; true when it closed accepted.
bool Muestra(QDialog& d, const QString& titulo, const QPoint& donde) {
    d.setWindowTitle(titulo);
    // The size must be settled before the move, because `Situa` clamps using `d.size()`.
    d.adjustSize();
    d.move(DialogosDiseno::Situa(donde, d.size()));
    return d.exec() == QDialog::Accepted;
}

}  // namespace

namespace DialogosDiseno {

QPoint Situa(const QPoint& deseado, const QSize& tamano) {
    QPoint p = deseado;
    // Example: x 700 with width 200 gives 900, which is past 800, so x becomes 600.
    if (p.x() + tamano.width() > 800) p.setX(800 - tamano.width());
    if (p.y() + tamano.height() > 600) p.setY(600 - tamano.height());
    return p;
}

// Each dialog is a user command: the designer goes on whatever it does, and a failure counts as
// a cancel.
bool PropiedadesCampo(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto, const ContextoDiseno& c) {
    return shell::EjecutaComando(lcDisenos, "Diálogo de campos", [&] {
        // The dialog lives only inside the lambda, so it is destroyed before the command returns
        // its result.
        THPROPIEDADESCAMPOS d(padre);
        // `Prepara` must run before `Muestra` so the dialog opens already filled from the object.
        d.Prepara(objeto, c);
        return Muestra(d, QStringLiteral("Componente Base Datos"), donde);
    });
}

bool PropiedadesTexto(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto, const ContextoDiseno& c) {
    return shell::EjecutaComando(lcDisenos, "Diálogo de textos", [&] {
        THPROPIEDADESTEXTOS d(padre);
        d.Prepara(objeto, c);
        return Muestra(d, QStringLiteral("Componente Textos"), donde);
    });
}

bool PropiedadesGrafico(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto) {
    return shell::EjecutaComando(lcDisenos, "Diálogo de gráficos", [&] {
        THPROPIEDADESGRAFICO d(padre);
        d.Prepara(objeto);
        return Muestra(d, QStringLiteral("Componente Gráfico"), donde);
    });
}

bool PropiedadesCuadro(QWidget* padre, const QPoint& donde, TIBDibujoDisenos& cuadro) {
    return shell::EjecutaComando(lcDisenos, "Diálogo de cuadros", [&] {
        THPROPIEDADESCUADROS d(padre);
        d.Prepara(cuadro);
        return Muestra(d, QStringLiteral("Componente Cuadro"), donde);
    });
}

}  // namespace DialogosDiseno
