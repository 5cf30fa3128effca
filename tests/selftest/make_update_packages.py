#!/usr/bin/env python3
"""Writes the in-program update test data into resources/tests/adatok/frissites/.

A fresh Ed25519 test key pair (OpenSSL) signs the manifests; the private key lives only in a
temporary folder and is thrown away, so only the public key (teszt_kulcs.txt) is kept. The key is
test data: the program never trusts it outside the self-test.

    python3 tests/selftest/make_update_packages.py
"""
import hashlib
import io
import pathlib
import subprocess
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "resources" / "tests" / "adatok" / "frissites"
VERSION = "999.0.0.1"
PACKAGE = f"velm_{VERSION}.zip"
STAMP = (2026, 1, 1, 0, 0, 0)


def zip_bytes(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, STAMP)
            info.create_system = 3  # Unix, so the stored mode counts
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode("utf-8"))
    return buf.getvalue()


def signed_manifest(key, work, package, size=None, sha512=None):
    text = (
        "VELM-UPDATE 1\n"
        f"version={VERSION}\n"
        f"file={PACKAGE}\n"
        f"size={len(package) if size is None else size}\n"
        f"sha512={hashlib.sha512(package).hexdigest() if sha512 is None else sha512}\n"
    )
    message = work / "jegyzek.txt"
    message.write_bytes(text.encode("ascii"))
    signature = subprocess.run(
        ["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", str(key), "-in", str(message)],
        check=True, capture_output=True).stdout
    assert len(signature) == 64
    return text + "sig=" + signature.hex() + "\n"


def main():
    good = zip_bytes([("proba.txt", "új változat\r\n"), ("leiras/olvass.txt", "tesztcsomag\r\n")])
    # The listed size and SHA-512 are the good package's; the file beside it differs.
    damaged = zip_bytes([("proba.txt", "sérült változat\r\n")])
    climbing = zip_bytes([("proba.txt", "új változat\r\n"), ("../gonosz.txt", "kint\r\n"),
                          ("..\\gonosz.txt", "kint\r\n")])
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        key = work / "teszt.pem"
        subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", str(key)], check=True)
        der = subprocess.run(["openssl", "pkey", "-in", str(key), "-pubout", "-outform", "DER"],
                             check=True, capture_output=True).stdout
        public = der[-32:].hex()
        manifest = signed_manifest(key, work, good)
        bad_hash = signed_manifest(key, work, good)
        bad_path = signed_manifest(key, work, climbing)
    tampered = manifest.replace("version=" + VERSION, "version=999.0.0.2")
    assert tampered != manifest
    for sub in ("", "rossz_hash", "rossz_ut"):
        (OUT / sub).mkdir(parents=True, exist_ok=True)
    files = {
        "teszt_kulcs.txt": (public + "\n").encode("ascii"),
        "velm_update.txt": manifest.encode("ascii"),
        PACKAGE: good,
        "rossz_alairas.txt": tampered.encode("ascii"),
        f"rossz_hash/velm_update.txt": bad_hash.encode("ascii"),
        f"rossz_hash/{PACKAGE}": damaged,
        f"rossz_ut/velm_update.txt": bad_path.encode("ascii"),
        f"rossz_ut/{PACKAGE}": climbing,
    }
    for name, data in files.items():
        (OUT / name).write_bytes(data)
        print(OUT / name)


if __name__ == "__main__":
    main()
