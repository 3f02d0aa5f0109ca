// Reads one suite's report and prints "passed failed"; the names of the failed tests are appended to the
// file given as third argument, so the run can list them again at its end. A missing or unreadable
// report means the suite did not run to its end: it counts as one failure.
import { appendFileSync, readFileSync } from 'node:fs';

const [kind, file, failuresFile] = process.argv.slice(2);
const failures = [];

function vitestCounts(report) {
  for (const result of report.testResults ?? []) {
    for (const test of result.assertionResults ?? []) {
      if (test.status === 'failed') failures.push(`${result.name}: ${test.fullName}`);
    }
    if (result.status === 'failed' && !(result.assertionResults ?? []).some((t) => t.status === 'failed')) {
      failures.push(`${result.name}: ${(result.message ?? 'the file failed to run').split('\n')[0]}`);
    }
  }
  const runFailed = report.success === false && report.numFailedTests === 0;
  if (runFailed && failures.length === 0) failures.push('vitest: the run ended unsuccessfully (an error outside any test)');
  return [report.numPassedTests, report.numFailedTests + (runFailed ? 1 : 0)];
}

function playwrightCounts({ stats, errors, suites }) {
  const walk = (suite, titles) => {
    for (const entry of suite.specs ?? []) {
      for (const test of entry.tests ?? []) {
        if (test.status === 'unexpected') failures.push(`${entry.file}:${entry.line} › ${[...titles, entry.title].join(' › ')}`);
      }
    }
    for (const child of suite.suites ?? []) walk(child, suite.title && suite.title !== suite.file ? [...titles, suite.title] : titles);
  };
  for (const suite of suites ?? []) walk(suite, []);
  for (const error of errors ?? []) failures.push(`playwright: ${(error.message ?? String(error)).split('\n')[0]}`);
  return [stats.expected + stats.flaky, stats.unexpected + (errors?.length ?? 0)];
}

function junitCounts(text) {
  let passed = 0;
  let failed = 0;
  for (const suite of text.matchAll(/<testsuite\b[^>]*>/g)) {
    const attr = (name) => Number(suite[0].match(new RegExp(`\\b${name}="(\\d+)"`))?.[1] ?? 0);
    const bad = attr('failures') + attr('errors');
    failed += bad;
    passed += attr('tests') - bad - attr('skipped') - attr('disabled');
  }
  for (const testcase of text.matchAll(/<testcase\b[^>]*\bname="([^"]*)"[^>]*>\s*<(failure|error)\b/g)) {
    failures.push(`ctest: ${testcase[1]}`);
  }
  return [passed, failed];
}

function counts() {
  const text = readFileSync(file, 'utf8');
  if (kind === 'vitest') return vitestCounts(JSON.parse(text));
  if (kind === 'playwright') return playwrightCounts(JSON.parse(text));
  if (kind === 'junit') return junitCounts(text);
  throw new Error(`unknown report kind ${kind}`);
}

let result;
try {
  result = counts();
} catch {
  result = [0, 1];
  failures.push(`${file}: no readable report (the suite did not run to its end)`);
}
console.log(`${result[0]} ${result[1]}`);
if (failuresFile && failures.length > 0) appendFileSync(failuresFile, failures.map((line) => `  ${line}\n`).join(''));
