# Sends registrations at RATE a second for SECONDS seconds: regflood.py PORT RATE SECONDS
import threading, time, urllib.request, sys
port=int(sys.argv[1]); rate=float(sys.argv[2]); dur=float(sys.argv[3])
fields="primeiroNome sobrenome dataNascimento empresa cargo cep endereco numero complemento bairro estado cidade pais userFacebook".split()
ok=[0]; bad=[0]; lat=[]
def one(i):
    u="flood%d_%d"%(int(time.time()),i)
    url="http://127.0.0.1:%d/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=userCadastro&username=%s&email=%s%%40example.com&senha=segredo123&"%(port,u,u)+"&".join(f+"=" for f in fields)+"&isEdit=0"
    t=time.time()
    try:
        b=urllib.request.urlopen(url,timeout=60).read()
        (ok if b"<success><valor>1" in b else bad)[0]+=1; lat.append(time.time()-t)
    except Exception: bad[0]+=1
ts=[]; start=time.time(); i=0
while time.time()-start<dur:
    th=threading.Thread(target=one,args=(i,)); th.start(); ts.append(th); i+=1
    time.sleep(1/rate)
for t in ts: t.join()
print("registrations sent",i,"ok",ok[0],"refused/failed",bad[0],"max reg latency s",round(max(lat),2) if lat else None)
