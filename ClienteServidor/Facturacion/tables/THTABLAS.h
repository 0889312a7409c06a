// The tables hub "Mantenimiento Tablas": one paged grid per code table on pages with hidden tabs,
// the record navigator whose commands (ComandosTablas) open each table's own card, and the
// process-menu combo whose captions choose the page or run a tool. The kind of the page on show is
// TDMFactu's TipoConsulta (the program's one "TipoFichero"); every command dispatches on it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ComandosTablas;
class FuenteDatos;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolButton;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;

class THTABLAS : public QWidget {
    Q_OBJECT
public:
    explicit THTABLAS(QWidget* parent = nullptr);
    ~THTABLAS() override;

    // The one open hub; null while it is closed.
    static THTABLAS* Instancia();

    // ---- Components under the system's names.
    TIBNavegador* NTablas = nullptr;
    QLabel* Etiqueta = nullptr;
    TIBMenuCombo* CMTablas = nullptr;  // "&Menu Tablas"
    TIBPaginaControlGet* PTablas = nullptr;
    QStatusBar* Barra = nullptr;
    QToolButton* BSWinWord = nullptr;
    QToolButton* BSExcel = nullptr;
    QToolButton* BSVistasSQL = nullptr;
    QToolButton* SBNorma43 = nullptr;
    QToolButton* BSScanner = nullptr;
    QToolButton* SPCambioCodigos = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;       // "Clientes", "Proveedores", "Realizar Cambio"
    QLineEdit* EClientePro = nullptr;  // the customer of the current production format

    // Kind of stored documents on the documents page: 0 word-processor ('W'), 1 spreadsheets
    // ('X'), 2 SQL views ('Q').
    quint8 ModoGraficos = 0;

    // ---- Pages by kind (the kinds of TipoConsulta). Null for a kind the hub has no page of.
    QWidget* PaginaTipo(int tipo) const;
    TIBGridGet* RejillaTipo(int tipo) const;
    FuenteDatos* FuenteTipo(int tipo) const;
    TIBDataGet* ConjuntoTipo(int tipo) const;
    // The page of that kind shown and its list reloaded (its loader), its grid focused, the label
    // set. Kinds 22 and 10/53 share a page.
    void MuestraTipo(int tipo);
    // The list of that kind reloaded from the start value its hand-over field holds.
    void CargaTipo(int tipo);
    // The label of the kind as the hub shows it.
    QString TituloTipo(int tipo) const;
    // The page of the hidden or obsolete accounts loaded on the accounts grid.
    void CargaCuentasObsoletas();

    // Runs the process-menu action of that caption; false when the hub has none.
    bool EjecutaAccion(const QString& caption);
    // Fits the grids of banks, currencies, agents, expenses, payment methods and users once.
    Q_INVOKABLE void AjustaRejillas();
    // The combo's full list of the general edition, and the complete edition's.
    static QStringList OpcionesGenerales();
    static QStringList OpcionesCompletas();
    // Escape and the navigator's keys; true when the key was taken.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift);

    // The record commands of the navigator.
    ComandosTablas& Comandos() const { return *comandos_; }

    // ---- Modal windows. Every card, search and listing the hub opens runs through
    // EjecutaModal; a test puts EjecutaDialogo to answer each one. Empty: exec().
    std::function<int(QDialog&)> EjecutaDialogo;
    int EjecutaModal(QDialog& ventana);
    // The registered form of that class made, prepared and run modally; its result, or -1 when
    // it is absent (the registry has told the user) or is not a dialog.
    int AbreFicha(const QString& clase, const std::function<void(QDialog&)>& prepara);

    // ---- Tools of the accounts, vehicles, stock, remunerations, banks and stored documents. Each
    // shows its own failures; a bulk change is one transaction.
    void AsignarTipo();
    void RecuperaMagnitudesCuentas();
    void PonerNif();
    void RealizarCambio();
    void AplicarCentrosCoste();
    void FichaCuenta();  // numeric-pad "+" on the accounts grid
    void ReasignarMatriculas();
    void PoneStock0Almacen();
    void BorrarUbicaciones();
    void BorrarRemuneraciones();
    void BSScannerClick();
    void SBNorma43Click();
    // A document button on its own kind's page: the first press takes the current document out
    // and opens it, the next one stores the file back into the same row. SQL views are edited in
    // the SQL console and stored when it closes.
    void BSWinWordClick();
    void BSExcelClick();
    void BSVistasSQLClick();
    // The key of the document of that kind taken out and not stored back yet; 0 when none.
    double DocumentoFuera(quint8 modo) const { return modo < 3 ? fuera_[modo] : 0; }

    // The input boxes of the tools: caption, prompt and the default in Valor; false when
    // cancelled. Empty: the system's input box. Tests answer here.
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;
    // Opens a document with the desktop's program; false when nothing could open it. Empty:
    // the desktop services. Tests answer here.
    std::function<bool(const QString& Fichero)> AbreDocumento;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Pagina;
    void CreaControles();
    void CreaPaginas();
    void CreaAcciones();
    void ConectaEventos();
    void FormCreate();
    void RecortaMenu();
    const Pagina* PaginaDe(int tipo) const;
    // A page action: kind, documents mode (-1 none), and what it does when its page is shown.
    enum class YaActiva { Recarga, SinCarga, SoloTipo, SoloFoco, Nada };
    void EligePagina(int tipo, int modo, YaActiva siActiva);
    void Foco(int tipo);
    void Navega(const char* nombre, void (TIBDataGet::*paso)());
    void PintaClientePro();
    // Tools of a later issue: the registry's "not available" message.
    void NoDisponible(const QString& que);
    void ConectaHerramientas();
    bool PideTextoUsuario(const QString& Titulo, const QString& Pregunta, QString& Valor);
    // The right "Tablas" of the user; a refusal has told the user.
    bool AutorizadoTablas();
    void DocumentoExterno(quint8 modo);

    std::vector<std::unique_ptr<Pagina>> paginas_;
    QList<QLabel*> panelesBarra_;
    std::unique_ptr<ComandosTablas> comandos_;
    double fuera_[3] = {0, 0, 0};
};
