// Inside class TDMFactu: connection events, statements set at connection, workstation settings, database choice and connection.
public:
    // ---- The statements and settings every connection gives the datasets.

    // Select of the whole table, insert and update over the declared data fields (no WHERE line).
    // A dataset over a view that declares no fields gets them from the database once connected.
    void PreparaDataSet(TIBDataGet& DataSet);
    void PreparaConfiguracion();
    // Binds the datasets that a new company or period database needs to DataFactu again.
    void AsignaBaseDatos();
    void DataFactuBeforeConnect();
    void DataFactuAfterConnect();
    void DataFactuBeforeDisconnect();
    // FechaTraspase holds "ddmm": "dd/mm" while browsing, the digits while editing.
    static QString FTraspasesFECHATRASPASEGetText(const fb::Field& Sender, bool DisplayText);

    // ---- Workstation settings ("Dalmuro.Ini", section [System]), database choice, connection.

    // Server prefix, server folder and database file from the ini; the defaults written on the
    // first start. Nothing when TagDataFactu is 1 ("Otra Unidad" fills them itself).
    void LeeIniSistema();
    void GuardaBaseDatosIni();
    // Each company's latest period file in DirectorioServidor; BaseDatos the first of them.
    void EligeBaseDatos();
    // Connects as the administrator and runs the version adjustment. A database error is shown,
    // a database for the next start is offered to the user, FinAplicacion is set and false is
    // returned: the shell then ends the program.
    bool ConectaBaseDatos();
    // What a failed connection tells the user: the database and the reason in plain words
    // (Firebird's own text goes to the log).
    static QString TextoErrorConexion(const QString& BaseDatos, const fb::Error& Error);
    // The company list: row 0 the header, then company name, database file and warehouses,
    // from "Empresas.Txt" or, when that no longer matches ListaBasesDatos, from each database.
    void MontaListaEmpresas(QList<QStringList>& Rejilla);

    // The database name for a server prefix and file: joined by "/" when the prefix has one,
    // else by "\" when it has that; with neither, the previous name stays.
    static QString NombreBaseDatos(const QString& Servidor, const QString& Base, const QString& Anterior);
    // The ini read: the shared-documents copy when it exists, else the old one in the system
    // folder when that exists, else the shared-documents copy (which is where the defaults go).
    QString FicheroIni() const;
    // The same file, for those who read the workstation's settings before the modules exist.
    static QString FicheroIniSistema();

    // What the platform kept in DataFactu's Tag: 1 while "Otra Unidad" re-runs the start-up.
    int TagDataFactu = 0;
    // Set when a routine has decided that the program must end; the shell ends it.
    bool FinAplicacion = false;
    // Marks the end and, when the main loop is running, ends it.
    void TerminaAplicacion();

private:
    // Wires the connection events and the display handlers; once, at creation.
    void EnlazaEventosConexion();
    // The statements and display formats of the datasets of the connection table; with
    // SoloPendientes, only of the views that were waiting for the connection to be declared.
    void AplicaSentencias(bool SoloPendientes);
    // Declares a view's fields from the columns the database reports; false when it has none.
    bool DeclaraDesdeBase(TIBDataGet& DataSet);
    bool ExisteRelacion(const QString& Nombre);
    void ReparaTextosDisenos();
    // Views declared from the database, redone at each connection; views still to be declared.
    std::vector<TIBDataGet*> declaradasDesdeBase_;
    std::vector<TIBDataGet*> vistasPendientes_;
public:
