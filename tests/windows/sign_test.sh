#!/bin/sh
# sign_test.sh BUILD-FOLDER: scripts/sign-windows signs copies of the
# build's Vantry.dll and package with a certificate made here (a test root
# and a code-signing certificate it issued) and a time stamp from a
# time-stamping server run here on the loopback (openssl ts behind Python's
# http.server); osslsigncode verify accepts both files against the test
# root, and refuses a signed file changed afterwards.
set -eu
scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"
build="$(cd "$1" && pwd)"
case "$(basename "$build")" in
  build-win64) package=Vantry-x64.msi ;;
  *) package=Vantry-x86.msi ;;
esac
work="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

certificate() {  # NAME SUBJECT EXTENSIONS: a key and a certificate the root signs
  openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
  printf '%s\n' "$3" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
  -subj "/CN=Vantry Test Root" -addext basicConstraints=critical,CA:TRUE \
  -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
certificate signer "/CN=Vantry Test Signer" \
  "$(printf 'extendedKeyUsage=codeSigning\nkeyUsage=critical,digitalSignature')"
certificate tsa "/CN=Vantry Test Time Stamps" \
  "$(printf 'extendedKeyUsage=critical,timeStamping\nkeyUsage=critical,digitalSignature')"
openssl pkcs12 -export -out signer.pfx -inkey signer.key -in signer.pem -certfile ca.pem \
  -passout pass:secret

cat >tsa.cnf <<CONF
[ tsa ]
default_tsa = tsa_section
[ tsa_section ]
serial = $work/tsa.serial
signer_cert = $work/tsa.pem
certs = $work/ca.pem
signer_key = $work/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha1
accuracy = secs:1
ess_cert_id_alg = sha256
CONF
echo 01 >tsa.serial
cat >tsa.py <<'PY'
import http.server, subprocess, sys, tempfile, os

class Stamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.TemporaryDirectory() as folder:
            request = os.path.join(folder, "request.tsq")
            reply = os.path.join(folder, "reply.tsr")
            with open(request, "wb") as f:
                f.write(query)
            subprocess.run(["openssl", "ts", "-reply", "-config", "tsa.cnf", "-queryfile",
                            request, "-out", reply], check=True, stderr=subprocess.DEVNULL)
            with open(reply, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass

server = http.server.HTTPServer(("127.0.0.1", 0), Stamps)
with open("port", "w") as f:
    f.write(str(server.server_address[1]))
server.timeout = 60
for _ in range(8):  # a few stamps, then it ends by itself
    server.handle_request()
PY
python3 tsa.py &
server=$!
for _ in $(seq 50); do [ -s port ] && break; sleep 0.1; done
[ -s port ] || { echo "the time-stamping server did not start" >&2; exit 1; }

cp "$build/bin/Vantry.dll" Vantry.dll
cp "$build/$package" "$package"
VANTRY_SIGN_PASSWORD=secret "$scripts/sign-windows" -t "http://127.0.0.1:$(cat port)/" \
  signer.pfx Vantry.dll "$package"
for file in Vantry.dll "$package"; do
  osslsigncode verify -CAfile ca.pem -TSA-CAfile ca.pem -in "$file" >verify.log 2>&1 || {
    cat verify.log >&2
    echo "FAILED: $file does not verify" >&2
    exit 1
  }
  grep -q "Timestamp Server Signature verification: ok" verify.log || {
    cat verify.log >&2
    echo "FAILED: $file has no valid time stamp" >&2
    exit 1
  }
done
# One byte changed after signing breaks the signature.
printf 'X' | dd of=Vantry.dll bs=1 seek=1024 conv=notrunc 2>/dev/null
if osslsigncode verify -CAfile ca.pem -TSA-CAfile ca.pem -in Vantry.dll >/dev/null 2>&1; then
  echo "FAILED: a changed Vantry.dll still verifies" >&2
  exit 1
fi
