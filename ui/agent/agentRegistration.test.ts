import { describe, expect, it } from 'vitest';
import { defaultMcpUrl, mcpEndpointOf, registrationTexts } from './agentRegistration';

describe('registration texts', () => {
  it('carry the port the server really got', () => {
    const endpoint = mcpEndpointOf({ defaultPort: false, dev: false, port: 20517, url: 'http://127.0.0.1:20517/mcp' });
    const texts = registrationTexts(endpoint);
    expect(texts.claudeCommand).toBe('claude mcp add --scope user --transport http uloeditor http://127.0.0.1:20517/mcp');
    expect(texts.url).toBe('http://127.0.0.1:20517/mcp');
    const cursor = new URL(texts.cursorLink);
    expect(cursor.protocol).toBe('cursor:');
    expect(cursor.pathname).toBe('/mcp/install');
    expect(cursor.searchParams.get('name')).toBe('uloeditor');
    expect(atob(cursor.searchParams.get('config')!)).toBe('{"url":"http://127.0.0.1:20517/mcp"}');
    expect(texts.vscodeLink.startsWith('vscode:mcp/install?')).toBe(true);
    expect(JSON.parse(decodeURIComponent(texts.vscodeLink.slice('vscode:mcp/install?'.length)))).toEqual({
      name: 'uloeditor',
      type: 'http',
      url: 'http://127.0.0.1:20517/mcp',
    });
  });

  it('name a development build apart, and fall back to the default address without a server', () => {
    expect(registrationTexts(mcpEndpointOf({ defaultPort: true, dev: true, port: 20514, url: defaultMcpUrl })).serverName).toBe('uloeditor-dev');
    for (const answer of [null, undefined, {}, { url: 'x' }, 'text']) {
      expect(mcpEndpointOf(answer)).toBeNull();
      expect(registrationTexts(mcpEndpointOf(answer)).url).toBe(defaultMcpUrl);
    }
  });
});
