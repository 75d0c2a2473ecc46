// Rows written straight into a page's save, as its store keeps them: the database "ringmerge-save:NAME" of the site's
// origin, whose object store "prefs" holds {kind, value} under each row's key (made with its stores when new).
export async function putRows(browser, site, save, rows) {
  const writer = await browser.newPage();
  try {
    await writer.goto(`${site}nothing-here`);
    await writer.evaluate(({ name, rows }) => new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('prefs');
        request.result.createObjectStore('prefs_rejected', { autoIncrement: true });
      };
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction('prefs', 'readwrite');
        for (const [key, kind, value] of rows) transaction.objectStore('prefs').put({ kind, value }, key);
        transaction.oncomplete = () => { request.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    }), { name: `ringmerge-save:${save}`, rows });
  } finally {
    await writer.close();
  }
}
