import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { licenceListPlugin } from './tools/licenceListPlugin.ts';
import { woff2OnlyFontSources } from './tools/woff2OnlyFontSources.ts';

/** Where `vite build --mode test` puts the browser tests' bundle, away from the shipped dist/. */
export const testBundleDir = '.cache/test-bundle';

// A relative base lets one bundle work from http:// (browser, tests) and from
// the host's ulo:// scheme. The test mode adds the browser tests' fake host and test hook; the
// shipped bundle leaves them out entirely.
export default defineConfig(({ mode }) => {
  const testBuild = mode === 'test';
  return {
    base: './',
    plugins: [react(), licenceListPlugin(import.meta.dirname)],
    css: { postcss: { plugins: [woff2OnlyFontSources] } },
    define: { __ULO_TEST_BUILD__: JSON.stringify(testBuild) },
    build: {
      outDir: testBuild ? testBundleDir : 'dist',
      emptyOutDir: true,
      assetsInlineLimit: 0,
      rolldownOptions: {
        // Two pages: the window's editor, and the batch run's page, which loads only what its
        // exports need.
        input: { index: 'index.html', batch: 'batch.html' },
        // An engine keeps a script's text as long as the page lives: text that is all ASCII is kept
        // at one byte a character, where a single other character makes the whole text two bytes a
        // character.
        output: { charset: 'ascii' },
      },
    },
    server: { port: 5173, strictPort: true },
  };
});
