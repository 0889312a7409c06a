// Inside class TDMFactu: connection events, statements set at connection, workstation settings, database choice and connection.
public:
