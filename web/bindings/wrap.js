// Every call of the core takes texts and gives one JSON text, and never
// throws: objects are sent as JSON, file bytes as a Uint8Array (an
// ArrayBuffer or a string of bytes is taken too), anything else as text.
addOnPostRun(function () {
  var bytesCalls = { setLanguage: true, textTable: true, readFleet: true };
  // The number of arguments of each call; run is bound as runCommandLine, as
  // the runtime has a run of its own.
  var calls = {
    settings: 0, ships: 0, missions: 0, checkUniverse: 1, importServerFields: 2, setLanguage: 1, textTable: 1, plan: 2,
    run: 1, phalanxArrival: 4, readFleet: 1, writeFleet: 1, version: 0
  };
  function bytesOf(value) {
    if (value === undefined || value === null) return new Uint8Array(0);
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    var text = String(value);
    for (var i = 0; i < text.length; ++i)
      if (text.charCodeAt(i) > 255) return new TextEncoder().encode(text);
    var bytes = new Uint8Array(text.length);
    for (var k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
    return bytes;
  }
  function textOf(value) {
    if (value === undefined || value === null) return '';
    if (typeof value === 'string') return value;
    if (typeof value === 'object') return JSON.stringify(value);
    return String(value);
  }
  // The calls give their JSON text as UTF-8 bytes in the module's memory.
  var decoder = new TextDecoder('utf-8');
  Object.keys(calls).forEach(function (name) {
    var call = Module[name === 'run' ? 'runCommandLine' : name];
    var arity = calls[name];
    Module[name] = function () {
      try {
        var args = [];
        for (var i = 0; i < arity; ++i)
          args.push(bytesCalls[name] ? bytesOf(arguments[i]) : textOf(arguments[i]));
        var result = call.apply(null, args);
        return typeof result === 'string' ? result : decoder.decode(result);
      } catch (e) {
        return JSON.stringify({ ok: false, message: String(e && e.message ? e.message : e) });
      }
    };
  });
});
