// The design list "Selección Documentos a Diseñar": every stored document design, once per paper
// text, with the key of a new one composed on a second page; it opens the visual designer,
// deletes, renames, changes the paper, exports and imports a design through a ".for" file, and
// loads the shipped declaration design. The rules are in ReglasDocumentos; the form wires its
// controls to them. Every dialog it opens goes through a hook, so that no test ever waits.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class ReglasDocumentos;
class TCombo2011;
class THDISENODOCUMENTOSVISUAL;
class TIBBoton;
class TIBNavegador;
class TIBPaginaControlGet;

class THDOCUMENTOS : public QDialog {
    Q_OBJECT
public:
    explicit THDOCUMENTOS(QWidget* parent = nullptr);
    ~THDOCUMENTOS() override;

    // Components.
    QLabel* LTitulo = nullptr;
    TIBNavegador* NDisenos = nullptr;
    QToolButton* BExportar = nullptr;
    QToolButton* BImportar = nullptr;
    QToolButton* SBCambiarPapel = nullptr;
    QToolButton* SBPonerNombre = nullptr;
    TIBPaginaControlGet* PDocumentos = nullptr;
    QWidget* TFormatos = nullptr;
    QTableWidget* BDisenos = nullptr;
    QLineEdit* EDenominacion = nullptr;
    QWidget* TGeneral = nullptr;
    TCombo2011* CGenero = nullptr;
    TCombo2011* CDocumento = nullptr;
    TCombo2011* CFormato = nullptr;
    TCombo2011* CImpresora = nullptr;
    TIBBoton* BDiseno = nullptr;
    TIBBoton* BCerrar = nullptr;

    // Hooks for the dialogs; they default to the real ones.
    // Shows the prepared designer (modally) and gives its result.
    std::function<int(THDISENODOCUMENTOSVISUAL&)> MuestraDisenador;
    // An input box: false when cancelled; `valor` brings the default and takes the answer.
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideTexto;
    // The save and open file dialogs: the chosen file, empty when cancelled.
    std::function<QString(const QString& titulo, const QString& carpeta, const QString& filtro)> GuardarFichero;
    std::function<QString(const QString& titulo, const QString& carpeta, const QString& filtro)> AbrirFichero;

    // The list as loaded, and the line selected in it (-1 when none).
    const std::vector<LineaListaDisenos>& Lineas() const { return lineas_; }
    int LineaActual() const;
    void SeleccionaLinea(int linea);
    // The key of the selected line; false when there is none.
    bool ClaveSeleccionada(ClaveDiseno& clave) const;
    // The key of the choice boxes.
    ClaveDiseno ClaveElegida() const;

    // Handlers, callable without the window on screen.
    void FormCreate();
    bool FormKeyDown(int tecla);  // true when the key was taken
    void CargaDisenos();
    void LeePapelDiseno();
    void EditaDiseno();
    void NuevoDiseno();
    void PreparaDisenador(THDISENODOCUMENTOSVISUAL& disenador);
    void BDisenoClick();
    void BCerrarClick();
    void NDisenosAlPrimero();
    void NDisenosAlAnterior();
    void NDisenosAlSiguiente();
    void NDisenosAlUltimo();
    void NDisenosAlBorrar();
    void BDisenosDblClick();
    void SBCambiarPapelClick();
    void SBPonerNombreClick();
    void ExportaDiseno();
    // The import over the selected design; with none selected, under the key the file carries.
    void ImportaDiseno();
    // The import into a given key.
    void ImportaDiseno(const ClaveDiseno& clave);
    // The shipped "NuevaDeclaracion.for" as the design "Ventas" / "Albaran" / 9.
    Q_INVOKABLE void CargaNuevaDeclaracion();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaFormatos();
    QWidget* CreaGeneral();
    void MuestraLinea();
    // The open dialog of an import, in the folder of the shipped designs; empty when cancelled.
    QString PideFicheroImportacion();
    void ImportaFichero(const ClaveDiseno& clave, const QString& fichero);

    std::unique_ptr<ReglasDocumentos> reglas_;
    std::vector<LineaListaDisenos> lineas_;
};
