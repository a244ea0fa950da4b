-- The server's own tables: one-row DUAL, sequences, users, roles and settings.
CREATE TABLE DUAL (DUMMY VARCHAR2(1));
INSERT INTO DUAL VALUES ('X');

-- Every sequence of every schema, by its qualified upper-case name ("KORVA_FIN.SQ_X").
-- The first NEXTVAL gives LAST_VALUE + INCREMENT_BY.
CREATE TABLE "SYS.SEQUENCES" (
    NAME          VARCHAR2(100) PRIMARY KEY,
    LAST_VALUE    NUMBER NOT NULL DEFAULT 0,
    INCREMENT_BY  NUMBER NOT NULL DEFAULT 1
);

-- Database users; passwords only as salted PBKDF2-HMAC-SHA256 hashes. ID is the session UID.
CREATE TABLE "SYS.USERS" (
    ID          INTEGER PRIMARY KEY,
    NAME        VARCHAR2(30) NOT NULL UNIQUE,
    SALT        BLOB NOT NULL,
    ITERATIONS  NUMBER NOT NULL,
    HASH        BLOB NOT NULL
);

-- Password-protected application roles (SYS.SET_ROLE), hashed like user passwords.
CREATE TABLE "SYS.ROLES" (
    NAME        VARCHAR2(30) PRIMARY KEY,
    SALT        BLOB NOT NULL,
    ITERATIONS  NUMBER NOT NULL,
    HASH        BLOB NOT NULL
);

-- Server settings by name; MASTER_DATABASE names the central database attached as MASTER.
CREATE TABLE "SYS.SETTINGS" (
    NAME   VARCHAR2(100) PRIMARY KEY,
    VALUE  VARCHAR2(4000)
);
