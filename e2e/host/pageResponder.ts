import type { WebDriverSession } from './webDriverSession';

/**
 * Takes the place of the interface's agent-tool listener, so that the host's forwarding can be
 * tested apart from the tools: installed in the real page, it catches forwarded requests before the
 * interface's listener sees them, answers them through `mcp_respond` the way the listener does, and
 * tells the host that the page listens. It lives in the tests only, never in the shipped bundle.
 *
 * Methods: "listTools" lists one tool, `ulo_echo`; "callTool" runs it (after a short random delay,
 * so that concurrent calls finish out of order) and refuses any other name with "unknown tool:
 * {name}"; "describe" answers a small record; anything else fails with "unknown method: {method}".
 */
export async function installPageResponder(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    // The page puts its own event entry in place as it boots; wrapped before that, the wrapper would be replaced.
    for (let attempt = 0; attempt < 200 && !document.querySelector('[data-editor-root]'); attempt++) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const post = (cmd, args) => window.webkit.messageHandlers.ulo.postMessage({ cmd, args });
    const tools = [{
      name: 'ulo_echo',
      description: 'Answers with the text it was given.',
      inputSchema: { type: 'object', properties: { text: { type: 'string' } } },
    }];
    async function run(method, params) {
      if (method === 'listTools') return tools;
      if (method === 'describe') return { width: 16, height: 16 };
      if (method === 'callTool') {
        if (params.name !== 'ulo_echo') throw new Error('unknown tool: ' + params.name);
        await new Promise((resolve) => setTimeout(resolve, Math.random() * 50));
        return { content: [{ type: 'text', text: String(params.args.text) }] };
      }
      throw new Error('unknown method: ' + method);
    }
    const entry = window.__uloShellEmit;
    window.__uloShellEmit = (event, payload) => {
      if (event !== 'mcp:request') return entry(event, payload);
      const { id, method, params } = JSON.parse(payload);
      run(method, params).then(
        (result) => ({ ok: true, result }),
        (error) => ({ ok: false, error: error.message }),
      ).then((response) => post('mcp_respond', { id, response }));
    };
    await post('plugin:event|listen', { event: 'mcp:request' });
  `);
}

/**
 * Makes the host forget every listener the page has for forwarded requests, as if the page had
 * none: from then on the host holds requests back until something listens again.
 */
export async function dropPageRequestListeners(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    const post = (cmd, args) => window.webkit.messageHandlers.ulo.postMessage({ cmd, args });
    // Listener ids are handed out in order, so the newest one bounds them all.
    const newest = Number(JSON.parse(await post('plugin:event|listen', { event: 'mcp:request' })));
    for (let id = 0; id <= newest; id++) await post('plugin:event|unlisten', { event: 'mcp:request', eventId: id });
  `);
}
