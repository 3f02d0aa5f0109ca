import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { woff2OnlyFontSources } from './tools/woff2OnlyFontSources.ts';

// A relative base lets one bundle work from http:// (browser, tests) and from
// the host's ulo:// scheme.
export default defineConfig({
  base: './',
  plugins: [react()],
  css: { postcss: { plugins: [woff2OnlyFontSources] } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
  },
  server: { port: 5173, strictPort: true },
});
